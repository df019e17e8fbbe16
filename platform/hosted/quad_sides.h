// A hosted machine fills every quad as the core does (raster/fill_quad.cpp): it has no routine
// of its own for a quad or for a pose's faces.
#pragma once

#include "frame_memory.h"

constexpr bool TargetFillsQuads = false;

inline bool FillQuadDown(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                         FrameBuffer, RowSpan*) {
    return false;
}

// No outline is ever taken, so these hold no rows and are never read.
inline int16_t QuadFirstRow = 0, QuadLastRow = -1;

// Fills no face itself: they all go back to the caller, for FillQuad.
inline uint32_t FillPlacedQuads(const int16_t*, const int16_t*, const uint8_t*, uint32_t faces,
                                FrameBuffer, RowSpan*) {
    return faces;
}
