// RoundToInteger against its plain form, the truncating conversion and the exact difference
// from it, kept here as the reference: halves, their neighbours one unit in the last place
// away, whole numbers and a spread of values up to the 32-bit range must all round alike.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>

#include "platform/platform.h"

namespace {

int32_t PlainRound(Real value) {
    int32_t whole = static_cast<int32_t>(value);
    const Real fraction = value - whole;
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

// The value and its two neighbours one unit in the last place away.
void ExpectAlikeAround(Real value, int& failures) {
    for (const Real v : {nextafter(value, -INFINITY), value, nextafter(value, INFINITY)}) {
        if (failures >= 5)
            return;
        if (RoundToInteger(v) != PlainRound(v)) {
            ++failures;
            ADD_FAILURE() << "RoundToInteger(" << v << ") = " << RoundToInteger(v) << ", want "
                          << PlainRound(v);
        }
    }
}

TEST(RoundEquivalence, HalvesGoAwayFromZeroLikeThePlainForm) {
    const struct {
        Real value;
        int32_t rounded;
    } cases[] = {{0.5, 1},   {-0.5, -1},  {1.5, 2},     {-1.5, -2},      {2.5, 3},
                 {-2.5, -3}, {-22.5, -23}, {0.0, 0},    {-0.0, 0},       {0.49999999999999994, 0},
                 {2147483646.5, 2147483647},  {-2147483647.5, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInteger(c.value), c.rounded) << c.value;
    int failures = 0;
    for (int32_t k = -200000; k <= 200000; ++k) {
        ExpectAlikeAround(k + 0.5, failures);
        ExpectAlikeAround(k, failures);
    }
    for (int32_t k = 1; k < 2147483647 / 2 && k > 0; k = k * 3 + 1) {
        ExpectAlikeAround(k + 0.5, failures);
        ExpectAlikeAround(-k - 0.5, failures);
    }
}

TEST(RoundEquivalence, SpreadOfValuesRoundsLikeThePlainForm) {
    // A fixed pseudo-random sequence, over magnitudes from thousandths to two thousand million.
    uint32_t state = 2024;
    int failures = 0;
    for (int n = 0; n < 400000; ++n) {
        state = state * 1103515245u + 12345u;
        const Real unit = static_cast<Real>(state >> 8) / 16777216.0;
        const Real scale = pow(10.0, -3 + (n % 13));
        const Real value = (n & 1 ? -1 : 1) * unit * (scale < 2.1e9 ? scale : 2.1e9);
        ExpectAlikeAround(value, failures);
        // The emblem's own kind of value: 256 times a coordinate, and a depth plus a z.
        ExpectAlikeAround(256 * (unit * 20 - 10), failures);
        ExpectAlikeAround(-24 + (unit * 21.64 - 10.82), failures);
    }
}

}  // namespace
