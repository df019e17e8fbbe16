// The perspective projection of the rotated corners in Real arithmetic.
#include "object3d/real/real.h"

namespace {

constexpr Real ProjectionScale = 256;

// The sum is rounded as a whole, and the rounding comes before the division, which truncates.
// Inlined by force into the corner test as well: it runs for every corner of a pose projected.
[[gnu::always_inline]] inline void Project(const Real corner[3], int16_t& screenX,
                                           int16_t& screenY) {
    int16_t depth =
        static_cast<int16_t>(RoundToInteger(static_cast<Real>(DepthOffset) + corner[2]));
    // Less than half a unit in front rounds to 0; the nearest depth there is stands in for it
    // rather than a division by zero. The emblem's depths never come so near.
    if (depth == 0)
        depth = -1;
    const int32_t px = RoundToInteger(ProjectionScale * corner[0]);
    const int32_t py = RoundToInteger(ProjectionScale * corner[1]);
    const int32_t x = static_cast<int32_t>(ScreenCentreX) + px / static_cast<int32_t>(depth);
    const int32_t y = static_cast<int32_t>(ScreenCentreY) + py / static_cast<int32_t>(depth);
    screenX = static_cast<int16_t>(x);
    screenY = static_cast<int16_t>(y);
}

}  // namespace

void ProjectCorner(const Real corner[3], int16_t& screenX, int16_t& screenY) {
    Project(corner, screenX, screenY);
}

bool ProjectTurnedCorner(int16_t face, int16_t corner, int16_t& screenX, int16_t& screenY) {
    const Real* turned = RotatedVertices[face][corner];
    if (!(static_cast<Real>(DepthOffset) + turned[2] < 0))
        return false;
    Project(turned, screenX, screenY);
    return true;
}

bool ProjectTurnedCorners(const uint8_t* corners, int16_t count, int16_t* screenX,
                          int16_t* screenY, bool* inFront) {
    bool all = true;
    for (int16_t k = 0; k < count; ++k) {
        inFront[k] = ProjectTurnedCorner(static_cast<int16_t>(corners[k] / CornerCount),
                                         static_cast<int16_t>(corners[k] % CornerCount), screenX[k],
                                         screenY[k]);
        all = all && inFront[k];
    }
    return all;
}
