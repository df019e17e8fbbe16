// The holes of the kept poses (KeepPosesIn): on each row, the columns that neither a pose nor
// the pose drawn just before it draws into, which the pose's show may leave out (ShowFrame),
// the display holding them already. The frame loop draws the poses in the same order every
// turn, so the holes a pose keeps after the pose before it hold again on its next turns. They
// are worked out while a pose's faces are first filled and kept, from the second steady frame on.
#pragma once

#include "raster/raster.h"

// free becomes the widest run of columns that it or hull left out and that left .. right - 1
// does not take: so it never holds a column any face so far takes, and stays within their hull.
[[gnu::always_inline]] inline void NarrowFree(RowSpan& free, const RowSpan& hull, int16_t left,
                                              int16_t right) {
    if (hull.right <= hull.left)
        return;
    const auto width = [](const RowSpan& span) { return span.right - span.left; };
    RowSpan kept = free;
    if (free.right > free.left && right > free.left && left < free.right) {
        const RowSpan before = {free.left, left}, after = {right, free.right};
        kept = width(before) >= width(after) ? before : after;
    }
    RowSpan beside = {ScreenWidth, 0};
    if (right < hull.left)
        beside = {right, hull.left};
    else if (left > hull.right)
        beside = {hull.right, left};
    free = width(beside) > width(kept) ? beside : kept;
}

// For rows first .. last of one face just filled, each row's free run in free (one for each of
// the 200 rows) narrows by the face's span there (faceSpans) against the pose's hull so far
// (hull). Called before the face widens the hull. Inline, as the loop was inside the filling
// before: it runs for every row of every face while the first turn keeps its poses, and inline
// the caller's three tables on its stack share one index.
[[gnu::always_inline]] inline void NarrowFreeRows(RowSpan* free, const RowSpan* hull,
                                                  const RowSpan* faceSpans, int16_t first,
                                                  int16_t last) {
    for (int16_t y = first; y <= last; ++y)
        if (faceSpans[y].right > faceSpans[y].left)
            NarrowFree(free[y], hull[y], faceSpans[y].left, faceSpans[y].right);
}

// Notes the free columns of the pose at angle, from each row's free run and hull (the pose's
// whole hull), for the pose drawn after it. When afterLast, the columns noted before were the
// pose's drawn just before, and the holes of pairs firstPair .. firstPair + count - 1 that both
// leave free go into holes; otherwise holes gets none.
void NoteFreeColumns(const RowSpan* free, const RowSpan* hull, bool afterLast, PairHole* holes,
                     int16_t firstPair, int16_t count, int16_t angle);

// Whether the free columns noted are those of the pose at angle: the pose drawn next may keep
// holes after it.
bool FreeColumnsOf(int16_t angle);
// The free columns noted are of no pose: a pose drawn any other way came in between.
void ForgetFreeColumns();
