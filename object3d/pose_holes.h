// The holes of the kept poses (KeepPosesIn): on each pair of rows, columns that neither a pose
// nor the pose drawn just before it draws into, which the pose's show may leave out
// (ShowFrame), the display holding them already. The frame loop draws the poses in the same
// order every turn, so the holes a pose keeps after the pose before it hold again on its next
// turns. While a pose's faces are first filled and kept, each row's free run narrows face by
// face as its runs are kept (KeepFaceRuns, a raw operation of each target); from those runs the
// pose gets its own free columns, kept with its runs, and they become its holes once the pose
// before it is kept too: the columns both leave free.
#pragma once

#include "raster/raster.h"

// Where a kept pose's free columns (or holes) apply: it draws on pairs topPair .. bottomPair
// (none when topPair > bottomPair), and they are given for pairs first .. first + count - 1;
// its other pairs leave too little free for a hole.
struct FreePairs {
    uint8_t topPair, bottomPair, first, count;
};

// The pose's free columns, from each row's free run (free, which holds columns only where the
// hull does, as KeepFaceRuns leaves it) and hull (the pose's whole hull, which holds columns
// on rows topRow .. bottomRow only): on each pair the columns both rows leave free, halved
// inwards, none where the pose draws across its whole hull; own gets them, from its start, for
// the pairs pairs says.
FreePairs NoteOwnFree(const RowSpan* free, const RowSpan* hull, int16_t topRow,
                      int16_t bottomRow, PairHole* own);

// own (for mine's pairs) becomes the holes: on each pair the columns that it and theirs (a kept
// pose's free columns or holes, for other's pairs) both leave free, where wide enough; the pairs
// other does not draw on are free across.
void NarrowToHoles(const FreePairs& mine, PairHole* own, const FreePairs& other,
                   const PairHole* theirs);
