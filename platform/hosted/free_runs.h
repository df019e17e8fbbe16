// The free run of each row of a pose being kept on a hosted machine: the plain form, which the
// DOS build's one loop (platform/dos/free_runs.h) gives the same runs as. A pose's holes are
// worked out from these runs (object3d/pose_holes).
#pragma once

#include "frame_memory.h"

// free becomes the widest run of columns that it or hull left out and that left .. right - 1
// does not take: so it never holds a column any face so far takes, and stays within their hull.
// A tie between the two sides of a split keeps the left one.
inline void NarrowFree(RowSpan& free, const RowSpan& hull, int16_t left, int16_t right) {
    if (hull.right <= hull.left)
        return;
    const auto width = [](const RowSpan& span) { return span.right - span.left; };
    RowSpan kept = free;
    if (free.right > free.left && right > free.left && left < free.right) {
        const RowSpan before = {free.left, left}, after = {right, free.right};
        kept = width(before) >= width(after) ? before : after;
    }
    RowSpan beside = {320, 0};  // none
    if (right < hull.left)
        beside = {right, hull.left};
    else if (left > hull.right)
        beside = {hull.right, left};
    free = width(beside) > width(kept) ? beside : kept;
}

// For rows first .. last of one face just filled, each row's free run in free (one for each of
// the 200 rows) narrows by the face's span there (faceSpans) against the pose's hull so far
// (hull). Called before the face widens the hull.
inline void NarrowFreeRows(RowSpan* free, const RowSpan* hull, const RowSpan* faceSpans,
                           int16_t first, int16_t last) {
    for (int16_t y = first; y <= last; ++y)
        if (faceSpans[y].right > faceSpans[y].left)
            NarrowFree(free[y], hull[y], faceSpans[y].left, faceSpans[y].right);
}
