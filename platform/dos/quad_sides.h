// The quad filler's walk down both sides of an outline within the columns, in the DOS build's
// own routine (quad_sides.cpp): the filler's set-up of each face is half its cost in compiled
// code. It does what FillBothSides in raster/fill_quad.cpp does for such an outline, its plain
// form, which every other target runs.
#pragma once

#include "frame_memory.h"

constexpr bool TargetWalksQuadSides = true;

// The rows ytop .. ybottom of the outline corners (four columns, then four rows), which runs
// down both its sides from corner top to corner bottom within the columns, filled in the
// stripe's colours from ytop's, each row's span in drawn (from row ytop's on) widened.
extern "C" void FillDownBothSides(FrameBuffer buffer, const int16_t* corners, int16_t top,
                                  int16_t bottom, int16_t ytop, int16_t ybottom, RowSpan* drawn);
