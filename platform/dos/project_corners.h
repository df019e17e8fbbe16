// The fixed-point projection of the emblem's corners in the DOS build's own routine
// (project_corners.cpp): compiled, a corner takes some 86 instructions, 66 here, where each 64-bit
// sum stays in two registers from its products to its rounding. It does what the loop of
// ProjectFixedCorners in object3d/fixed/projection.cpp does, its plain form, for the corners
// every emblem pose has; the plain form projects any other, and every other target runs it.
#pragma once

#include <stdint.h>

constexpr bool TargetProjectsCorners = true;

// Projects the corners from the first on while each has a z of 0 and a depth that rounds below
// 0 (every corner of the emblem within the depth limit), as ProjectFixedCorners would for the
// model's corners (model, three coordinates a corner), the turned axes (turned, three a row),
// the depth offset and the centre; returns how many it projected.
extern "C" int16_t ProjectFlatCornersAhead(const int16_t* model, const int32_t* turned,
                                           int16_t depthOffset, int16_t centreX, int16_t centreY,
                                           const uint8_t* corners, int16_t count,
                                           int16_t* screenX, int16_t* screenY, bool* inFront);
