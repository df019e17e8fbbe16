// The holes a frame may be shown without (ShowFrame), one for each two rows: columns the display
// holds already, which the DOS show leaves out. The frame's last drawing (the emblem's kept
// pose) may write holes into DrawnHoles, pairs first .. first + count - 1, and then calls
// NoteHoles: only over columns that neither it nor the last frame drew into. Every other drawing
// into WorkScreen that the holes could cover notes the rows it draws on (NoteCrowdedRows), and
// the show leaves no hole on those rows of this frame or the last; nor on a row the backdrop
// changed in, since such a row is restored, and shown, whole, from column 0.
#pragma once

#include "platform/platform.h"

// The holes the frame being composed notes, none in every pair when a frame starts.
extern PairHole* DrawnHoles;
void NoteHoles(int16_t first, int16_t count);
void NoteCrowdedRows(int16_t top, int16_t bottom);

// The holes the frame being shown may leave out, null when it has none, cleared on its crowded
// rows and the last frame's; the other table becomes the one the next frame notes in. Called
// once by each show.
const PairHole* HolesToShow();
