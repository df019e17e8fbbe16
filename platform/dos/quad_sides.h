// The quad filler's common case in the DOS build's own routine (quad_sides.cpp): an outline
// within the columns that runs down both its sides, which is every face of the emblem as the
// intro shows it. Compiled, the set-up of each face and the rows' bookkeeping cost as much as
// the stores; the routine does what FillBothSides in raster/fill_quad.cpp does for such an
// outline, its plain form, which every other target runs.
#pragma once

#include "frame_memory.h"

constexpr bool TargetFillsQuads = true;

// Fills the quad whose corners are (x1, y1) .. (x4, y4) into buffer, as FillQuad, widening the
// spans in drawn (one for each row), and returns true; or, for an outline it does not take
// (reaching past the columns, wider than 255 columns, flat, taller than 255 rows or with a side
// that turns back), fills nothing and returns false. An outline wholly above or below the
// screen is taken: there is nothing to fill.
extern "C" bool FillQuadDown(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3,
                             int16_t y3, int16_t x4, int16_t y4, FrameBuffer buffer,
                             RowSpan* drawn);

// The rows of the last outline FillQuadDown took, clipped to the screen: first to last, none when
// first is past last. What the filler visits, for the keeping of a pose's runs (object3d), which
// would otherwise work it out again from the corners.
extern "C" int16_t QuadFirstRow, QuadLastRow;

// Fills the faces whose bits are set in faces (face f by bit f), in order, each from its four
// places (places, four a face) in the columns xs and rows ys, as FillQuad; the emblem's faces
// from a pose's projected places, without a call of the compiled FillQuad for each. At the
// first face FillQuadDown does not take it stops, and returns the faces left, that one first;
// 0 when all are filled.
extern "C" uint32_t FillPlacedQuads(const int16_t* xs, const int16_t* ys, const uint8_t* places,
                                    uint32_t faces, FrameBuffer buffer, RowSpan* drawn);
