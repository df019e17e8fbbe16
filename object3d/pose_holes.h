// The holes of the kept poses (KeepPosesIn): on each row, the columns that neither a pose nor
// the pose drawn just before it draws into, which the pose's show may leave out (ShowFrame),
// the display holding them already. The frame loop draws the poses in the same order every
// turn, so the holes a pose keeps after the pose before it hold again on its next turns. They
// are worked out while a pose's faces are first filled and kept, from the second steady frame on.
#pragma once

#include "platform/platform.h"

// For rows first .. last of one face just filled, each row's free run in free (one for each of
// the 200 rows) becomes the widest run of columns that it or the pose's hull so far (hull) left
// out and that the face's span there (faceSpans) does not take: so it never holds a column any
// face so far takes, and stays within their hull. Called before the face widens the hull.
void NarrowFreeRows(RowSpan* free, const RowSpan* hull, const RowSpan* faceSpans, int16_t first,
                    int16_t last);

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
