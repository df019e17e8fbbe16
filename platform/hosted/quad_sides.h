// A hosted machine fills every quad as the core does (raster/fill_quad.cpp): it has no routine
// of its own for it.
#pragma once

#include "frame_memory.h"

constexpr bool TargetFillsQuads = false;

inline bool FillQuadDown(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                         FrameBuffer, RowSpan*) {
    return false;
}
