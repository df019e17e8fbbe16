// FillSpan against its plain form, one byte at a time, kept here as the reference: the fast
// stores for short and long runs must write exactly pixels x1 to x2 - 1 of the row, for every
// start and every length, and nothing before or after.
#include <gtest/gtest.h>

#include <stddef.h>

#include <vector>

#include "raster/raster.h"

namespace {

// The rows around the one filled, and guard bytes after the screen.
constexpr size_t GuardBytes = 640;

TEST(SpanEquivalence, EveryStartAndLengthWritesThePlainRun) {
    const int16_t rows[] = {0, 101, 199};
    std::vector<uint8_t> screen(ScreenBytes + GuardBytes);
    int failures = 0;
    for (const int16_t y : rows) {
        const size_t first = y > 0 ? static_cast<size_t>(y - 1) * 320 : 0;
        const size_t last = static_cast<size_t>(y + 2) * 320;
        for (int16_t x1 = 0; x1 <= 320 && failures < 5; ++x1) {
            for (int16_t x2 = x1; x2 <= 320 && failures < 5; ++x2) {
                const uint8_t colour = static_cast<uint8_t>(207 + (x1 + x2) % 4);
                for (size_t i = first; i < last; ++i)
                    screen[i] = static_cast<uint8_t>(i % 5);
                FillSpan(x1, x2, y, colour, screen.data());
                for (size_t i = first; i < last; ++i) {
                    const bool inside = i >= static_cast<size_t>(y) * 320 + x1 &&
                                        i < static_cast<size_t>(y) * 320 + x2;
                    const uint8_t want = inside ? colour : static_cast<uint8_t>(i % 5);
                    if (screen[i] != want) {
                        ++failures;
                        ADD_FAILURE() << "row " << y << " span " << x1 << ".." << x2
                                      << ": byte " << i << " is " << int(screen[i])
                                      << ", want " << int(want);
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace
