// The perspective projection of model corners turned by TurnedAxes, in whole numbers. Each
// turned coordinate is an exact 64-bit sum with 30 fraction bits, within 4e-6 of the Real value
// once multiplied by 256 and within 3e-8 as a depth, for the emblem's corners at the intro's
// angles. Every value the intro rounds is either exactly a half (the depth of a corner at 45
// degrees to an axis, say, which Real arithmetic rounds away from zero) or at least 4e-5 away
// from one, so the rounding gives the Real result when a value within 2^-16 (1.5e-5) of a half
// is taken as that half.
#include "object3d/fixed/fixed.h"

namespace {

// What value / 2^Bits rounds with, added to the value before the shift that drops the fraction:
// a value at 0 or above goes up from a fraction of a half less 2^-16 (UpFrom), one below 0 only
// above a half and 2^-16 (UpAbove), so that a value within 2^-16 of a half counts as the half and
// halves go away from zero.
template <int16_t Bits>
constexpr uint32_t UpFrom = (uint32_t{1} << (Bits - 1)) + (uint32_t{1} << (Bits - 16));
template <int16_t Bits>
constexpr uint32_t UpAbove = (uint32_t{1} << (Bits - 1)) - (uint32_t{1} << (Bits - 16)) - 1;

// sum / 2^Bits, rounded down, when that fits 32 bits: in two 32-bit shifts, where the 16-bit
// DOS build shifts a 64-bit value's high half as well.
template <int16_t Bits>
[[gnu::always_inline]] inline int32_t Whole(int64_t sum) {
    const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(sum) >> 32);
    return static_cast<int32_t>(high << (32 - Bits) | static_cast<uint32_t>(sum) >> Bits);
}

// value / 2^Bits to the nearest whole number, which fits 32 bits.
template <int16_t Bits>
[[gnu::always_inline]] inline int32_t Nearest(int64_t value) {
    return Whole<Bits>(value + (value < 0 ? UpAbove<Bits> : UpFrom<Bits>));
}

// Coordinate axis of the corner turned; a z of 0, as all the emblem's are, takes no products.
[[gnu::always_inline]] inline int64_t Turned(int16_t axis, const int16_t corner[3]) {
    const int32_t* row = TurnedAxes[axis];
    const int64_t inPlane =
        static_cast<int64_t>(row[0]) * corner[0] + static_cast<int64_t>(row[1]) * corner[1];
    return corner[2] == 0 ? inPlane : inPlane + static_cast<int64_t>(row[2]) * corner[2];
}

// The model's corners one after another, as ProjectTurnedCorners names them.
const int16_t (*const ModelCorners)[3] = reinterpret_cast<const int16_t(*)[3]>(ModelVertices);

}  // namespace

// As in Real arithmetic: the depth sum rounded as a whole, 256 x and 256 y rounded, and then
// the 32-bit division, which truncates. The depth sum starts from the depth offset with what
// its rounding adds below 0 already in it, once for all the corners.
bool ProjectFixedCorners(const uint8_t* corners, int16_t count, int16_t* screenX,
                         int16_t* screenY, bool* inFront) {
    bool all = true;
    const int64_t depthStart = static_cast<int64_t>(DepthOffset) * (int64_t{1} << FractionBits) +
                               UpAbove<FractionBits>;
    for (int16_t k = 0; k < count; ++k) {
        // Where the target has a routine of its own, it projects what it can from here on.
        if (TargetProjectsCorners) {
            const int16_t done = ProjectFlatCornersAhead(
                ModelCorners[0], TurnedAxes[0], DepthOffset, ScreenCentreX, ScreenCentreY,
                corners + k, static_cast<int16_t>(count - k), screenX + k, screenY + k,
                inFront + k);
            k = static_cast<int16_t>(k + done);
            if (k == count)
                return all;
        }
        const int16_t* const corner = ModelCorners[corners[k]];
        const int64_t rounding = depthStart + Turned(2, corner);
        const int32_t whole = Whole<FractionBits>(rounding);
        // A 16-bit offset and a corner within 12 units of the model's origin never make a whole
        // below 0 that is a multiple of 65536: only a depth that rounds to 0 is 0 as 16 bits.
        int16_t depth = static_cast<int16_t>(whole);
        if (whole >= 0) {
            // In front too when the sum itself is below 0 by less than a half.
            if (rounding >= UpAbove<FractionBits>) {
                inFront[k] = false;
                all = false;
                continue;
            }
            // It rounds to 0; the nearest depth there is stands in for it.
            depth = -1;
        }
        inFront[k] = true;
        // 256 times a coordinate with 30 fraction bits is the same number with 22.
        const int32_t px = Nearest<FractionBits - 8>(Turned(0, corner));
        const int32_t py = Nearest<FractionBits - 8>(Turned(1, corner));
        const int32_t divisor = depth;
        screenX[k] = static_cast<int16_t>(static_cast<int32_t>(ScreenCentreX) + px / divisor);
        screenY[k] = static_cast<int16_t>(static_cast<int32_t>(ScreenCentreY) + py / divisor);
    }
    return all;
}
