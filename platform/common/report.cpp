// The run-time error report's wording: three decimal digits, two four-digit upper-case
// hexadecimal numbers.
#include "platform/common/report.h"

namespace {

// Returns the place just past the copied characters, where the next piece goes; the terminating
// zero is not copied.
char* Append(char* p, const char* text) {
    while (*text)
        *p++ = *text++;
    return p;
}

char* AppendHex(char* p, uint16_t value) {
    static const char Hex[] = "0123456789ABCDEF";
    // Highest digit first, so 0x1A2F gives "1A2F" and 0 still gives "0000".
    for (int shift = 12; shift >= 0; shift -= 4)
        *p++ = Hex[(value >> shift) & 15];
    return p;
}

}  // namespace

uint16_t FormatReport(char* text, uint8_t number, uint16_t segment, uint16_t offset) {
    char* p = Append(text, "Runtime error ");
    *p++ = static_cast<char>('0' + number / 100);
    *p++ = static_cast<char>('0' + number / 10 % 10);
    *p++ = static_cast<char>('0' + number % 10);
    p = Append(p, " at ");
    p = AppendHex(p, segment);
    *p++ = ':';
    p = AppendHex(p, offset);
    p = Append(p, ".\r\n");
    // The length is 33 for every input, and no terminating zero is written, so text can only be
    // used together with this count.
    return static_cast<uint16_t>(p - text);
}
