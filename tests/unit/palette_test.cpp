// The palette as the DAC shows it after set-up and after a number of cycles.
#include <gtest/gtest.h>

#include "palette/palette.h"
#include "platform/headless/headless.h"

namespace {

struct Shown {
    int r, g, b;
    bool operator==(const Shown&) const = default;
};

Shown DacEntry(int index) {
    const uint8_t* e = HeadlessDac() + 3 * index;
    return {e[0], e[1], e[2]};
}

// The blue that index j shows after n cycles: the table entry ((j - 1 - n) mod 199) + 1, reduced
// to six bits by the DAC.
int CycledBlue(int j, int n) {
    const int entry = (((j - 1 - n) % 199) + 199) % 199 + 1;
    return entry % 64;
}

void SetUpAndCycle(int cycles) {
    HeadlessReset();
    SetupPalette();
    for (int i = 0; i < cycles; ++i)
        CyclePalette();
}

TEST(Palette, CyclingRangeAfterZeroOneThirtyEightAnd199Cycles) {
    for (int n : {0, 1, 38, 199}) {
        SetUpAndCycle(n);
        for (int j = 1; j <= 199; ++j)
            ASSERT_EQ(DacEntry(j), (Shown{0, 0, CycledBlue(j, n)})) << "index " << j << " after " << n;
    }
}

TEST(Palette, NamedStates) {
    const struct {
        int cycles, index;
        Shown shown;
    } cases[] = {
        {0, 64, {0, 0, 0}},     // a ramp's end is black
        {0, 65, {0, 0, 1}},
        {0, 199, {0, 0, 7}},
        {1, 1, {0, 0, 7}},      // 199 has wrapped to 1
        {1, 2, {0, 0, 1}},
        {1, 65, {0, 0, 0}},     // the black has moved up one
        {0, 204, {10, 36, 0}},  // blue written as 64 shows as 0
        {0, 200, {6, 32, 60}},
        {0, 210, {16, 42, 6}},
        {0, 211, {11, 11, 11}},
        {0, 255, {55, 55, 55}},
    };
    for (const auto& c : cases) {
        SetUpAndCycle(c.cycles);
        EXPECT_EQ(DacEntry(c.index), c.shown) << "index " << c.index << " after " << c.cycles;
    }
}

TEST(Palette, TableReturnsToItsStartAfter199CyclesAndFixedColoursNeverMove) {
    SetUpAndCycle(0);
    uint8_t start[3 * 199], fixed[3 * 56];
    for (int i = 0; i < 3 * 199; ++i)
        start[i] = CycleTable[i];
    for (int i = 0; i < 3 * 56; ++i)
        fixed[i] = HeadlessDac()[3 * 200 + i];
    const Shown black = DacEntry(0);
    for (int n = 1; n <= 199; ++n) {
        CyclePalette();
        for (int i = 0; i < 3 * 56; ++i)
            ASSERT_EQ(HeadlessDac()[3 * 200 + i], fixed[i]) << "after " << n;
        ASSERT_EQ(DacEntry(0), black);
    }
    for (int i = 0; i < 3 * 199; ++i)
        EXPECT_EQ(CycleTable[i], start[i]) << i;
}

}  // namespace
