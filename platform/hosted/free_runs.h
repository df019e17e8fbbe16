// The free run of each row of a pose being kept on a hosted machine, narrowed face by face as
// KeepFaceRuns keeps the face's runs: the plain form, which the DOS build's keeping loop
// (platform/dos/emblem_runs.h) gives the same runs as. A pose's holes are worked out from these
// runs (object3d/pose_holes).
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
