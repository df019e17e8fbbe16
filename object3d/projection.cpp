// The perspective projection of the rotated faces and their hand-over to the quad filler.
#include "object3d/object3d.h"
#include "raster/raster.h"

// Where the emblem stands on the screen and how deep its centre lies; set by the program run.
int16_t ScreenCentreX;
int16_t ScreenCentreY;
int16_t DepthOffset;

namespace {

constexpr Real ProjectionScale = 256;

// A face with any corner at or behind the viewer is dropped whole.
bool FaceInFront(const Real face[CornerCount][3]) {
    for (int16_t corner = 0; corner < CornerCount; ++corner)
        if (!(static_cast<Real>(DepthOffset) + face[corner][2] < 0))
            return false;
    return true;
}

// The sum is rounded as a whole, and the rounding comes before the division, which truncates.
// Inlined by force into the face loop as well: it runs for 100 corners a frame, and the DOS
// build, which optimises for size, would call it.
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

void DrawObject() {
    for (int16_t face = 0; face < FaceCount; ++face) {
        if (!FaceInFront(RotatedVertices[face]))
            continue;
        int16_t x[CornerCount], y[CornerCount];
        for (int16_t corner = 0; corner < CornerCount; ++corner)
            Project(RotatedVertices[face][corner], x[corner], y[corner]);
        FillQuad(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], WorkScreen);
    }
}
