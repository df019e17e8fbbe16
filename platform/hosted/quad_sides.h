// A hosted machine walks down a quad's sides as the core does (FillBothSides in
// raster/fill_quad.cpp): it has no routine of its own for it.
#pragma once

#include "frame_memory.h"

constexpr bool TargetWalksQuadSides = false;

inline void FillDownBothSides(FrameBuffer, const int16_t*, int16_t, int16_t, int16_t, int16_t,
                              RowSpan*) {}
