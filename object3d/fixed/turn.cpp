// RotateObject's turn in 30-bit fixed point: the three unit axes put through the same three
// stages as every corner is in Real arithmetic. The turn is linear, so the corners follow from
// the turned axes when they are projected, and a rotation costs 36 products, not 1200.
#include "object3d/fixed/fixed.h"

int32_t TurnedAxes[3][3];

namespace {

// a times b, each with 30 fraction bits, to the nearest 30-bit fraction.
int32_t Times(int32_t a, int32_t b) {
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>((product + (int64_t{1} << (FractionBits - 1))) >> FractionBits);
}

// The stages, each reading the coordinates as they were before it, as in Real arithmetic.
void TurnAboutX(int32_t* v, const FixedAngleEntry& angle) {
    const int32_t y = v[1], z = v[2];
    v[1] = Times(y, angle.cosine) - Times(z, angle.sine);
    v[2] = Times(y, angle.sine) + Times(z, angle.cosine);
}

void TurnAboutZ(int32_t* v, const FixedAngleEntry& angle) {
    const int32_t x = v[0], y = v[1];
    v[0] = Times(x, angle.cosine) - Times(y, angle.sine);
    v[1] = Times(x, angle.sine) + Times(y, angle.cosine);
}

void TurnAboutY(int32_t* v, const FixedAngleEntry& angle) {
    const int32_t x = v[0], z = v[2];
    v[0] = Times(x, angle.cosine) + Times(z, angle.sine);
    v[2] = Times(-angle.sine, x) + Times(z, angle.cosine);
}

}  // namespace

// Stages 2 and 3 are left out for an angle of 0, as RotateObject leaves them out.
void TurnAxes(int16_t first, int16_t second, int16_t third) {
    for (int16_t axis = 0; axis < 3; ++axis) {
        int32_t v[3] = {0, 0, 0};
        v[axis] = int32_t{1} << FractionBits;
        TurnAboutX(v, FixedAngleTable[first]);
        if (second > 0)
            TurnAboutZ(v, FixedAngleTable[second]);
        if (third > 0)
            TurnAboutY(v, FixedAngleTable[third]);
        for (int16_t i = 0; i < 3; ++i)
            TurnedAxes[i][axis] = v[i];
    }
}
