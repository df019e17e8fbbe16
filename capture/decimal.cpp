// Decimal numbers on the command line.
#include "capture/decimal.h"

#include <ctype.h>

namespace {

// More significant digits than this are beyond any value the options take, and beyond uint32_t.
constexpr size_t MaxDigits = 9;

}  // namespace

bool ParseDecimal(const std::string& text, uint32_t low, uint32_t high, uint32_t& value) {
    if (text.empty())
        return false;
    uint32_t number = 0;
    size_t significant = 0;
    for (char c : text) {
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
        if (significant == 0 && c == '0')
            continue;
        if (++significant > MaxDigits)
            return false;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    if (number < low || number > high)
        return false;
    value = number;
    return true;
}
