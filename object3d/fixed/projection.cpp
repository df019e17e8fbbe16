// The perspective projection of a model corner turned by TurnedAxes, in whole numbers. Each
// turned coordinate is an exact 64-bit sum with 30 fraction bits, within 4e-6 of the Real value
// once multiplied by 256 and within 3e-8 as a depth, for the emblem's corners at the intro's
// angles. Every value the intro rounds is either exactly a half (the depth of a corner at 45
// degrees to an axis, say, which Real arithmetic rounds away from zero) or at least 4e-5 away
// from one, so the rounding gives the Real result when a value within 2^-16 (1.5e-5) of a half
// is taken as that half.
#include "object3d/fixed/fixed.h"

namespace {

// value / 2^Bits to the nearest whole number, halves away from zero, a value within 2^-16 of a
// half counting as the half. The whole number fits 32 bits, and so do the fraction's bits:
// inline, in 32-bit steps but for one shift, as every corner projected takes three.
template <int16_t Bits>
[[gnu::always_inline]] inline int32_t Nearest(int64_t value) {
    constexpr uint32_t Half = uint32_t{1} << (Bits - 1), NearHalf = uint32_t{1} << (Bits - 16);
    const uint32_t fraction = static_cast<uint32_t>(value) & ((uint32_t{1} << Bits) - 1);
    int32_t whole = static_cast<int32_t>(value >> Bits);
    // A fraction near a half is never 0, so the value is then positive when it is not negative.
    if (fraction > Half + NearHalf || (fraction >= Half - NearHalf && value >= 0))
        ++whole;
    return whole;
}

[[gnu::always_inline]] inline int64_t Turned(int16_t axis, const int16_t corner[3]) {
    const int32_t* row = TurnedAxes[axis];
    return static_cast<int64_t>(row[0]) * corner[0] + static_cast<int64_t>(row[1]) * corner[1] +
           static_cast<int64_t>(row[2]) * corner[2];
}

}  // namespace

// As in Real arithmetic: the depth sum rounded as a whole, 256 x and 256 y rounded, and then
// the 32-bit division, which truncates.
bool ProjectFixedCorner(const int16_t corner[3], int16_t& screenX, int16_t& screenY) {
    const int64_t depthSum = static_cast<int64_t>(DepthOffset) * (int64_t{1} << FractionBits) +
                             Turned(2, corner);
    if (!(depthSum < 0))
        return false;
    int16_t depth = static_cast<int16_t>(Nearest<FractionBits>(depthSum));
    if (depth == 0)
        depth = -1;
    // 256 times a coordinate with 30 fraction bits is the same number with 22.
    const int32_t px = Nearest<FractionBits - 8>(Turned(0, corner));
    const int32_t py = Nearest<FractionBits - 8>(Turned(1, corner));
    screenX = static_cast<int16_t>(static_cast<int32_t>(ScreenCentreX) + px / static_cast<int32_t>(depth));
    screenY = static_cast<int16_t>(static_cast<int32_t>(ScreenCentreY) + py / static_cast<int32_t>(depth));
    return true;
}
