// A kept pose's free columns on each pair of rows on a hosted machine: the plain form, which the
// DOS build's one loop (platform/dos/pair_free.h) gives the same columns as. Fewer than 4 halved
// columns are no hole: the split of a show's row around one costs more than it saves.
#pragma once

#include "frame_memory.h"

// For count pairs of rows from row 0 of free and hull on: each pair's free columns into columns,
// those both its rows leave free, halved inwards, or {0, 0} where fewer than 4 of them. A row's
// free run (free) is halved as unsigned numbers, its columns being never negative; it holds
// columns only where the pose's hull (hull) does, as KeepFaceRuns leaves it. A row whose free
// run holds none leaves nothing free where the hull holds columns, and the whole pair where it
// holds none.
inline void PairFreeColumns(const RowSpan* free, const RowSpan* hull, PairHole* columns,
                            int16_t count) {
    for (int16_t k = 0; k < count; ++k, free += 2, hull += 2) {
        uint16_t left = 0, right = 160;  // the whole pair, halved
        for (int16_t row = 0; row < 2; ++row)
            if (free[row].right > free[row].left) {
                const uint16_t rowLeft = static_cast<uint16_t>(free[row].left + 1) >> 1;
                const uint16_t rowRight = static_cast<uint16_t>(free[row].right) >> 1;
                left = rowLeft > left ? rowLeft : left;
                right = rowRight < right ? rowRight : right;
            } else if (hull[row].right > hull[row].left) {
                right = 0;
            }
        if (right < left + 4)
            left = right = 0;
        columns[k] = {static_cast<uint8_t>(left), static_cast<uint8_t>(right)};
    }
}

// Each of count pairs' columns in holes narrows to those both it and the same pair's in others
// leave free, or {0, 0} where fewer than 4.
inline void NarrowPairColumns(PairHole* holes, const PairHole* others, int16_t count) {
    for (int16_t k = 0; k < count; ++k) {
        const uint16_t left = holes[k].left > others[k].left ? holes[k].left : others[k].left;
        const uint16_t right = holes[k].right < others[k].right ? holes[k].right : others[k].right;
        holes[k] = right < left + 4 ? PairHole{0, 0}
                                    : PairHole{static_cast<uint8_t>(left),
                                               static_cast<uint8_t>(right)};
    }
}
