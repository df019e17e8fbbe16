// A frame's two copies, backdrop to work screen and work screen to the display, each only over
// the rows' spans where its two buffers can differ.
//
// At the start of a frame WorkScreen and VideoMemory both hold the last frame, and WorkScreen
// equals BackdropScreen outside the spans the last frame drew. So restoring those spans, and the
// rows the backdrop changed in since, makes WorkScreen equal BackdropScreen everywhere, as a
// whole copy would. The frame then draws only within DrawnSpans, so it differs from the last
// frame only within the restored spans and DrawnSpans: showing the hull of the two on each row
// leaves VideoMemory as a whole copy would. Within that hull, columns that neither frame drew
// into hold the backdrop in both, the same backdrop unless its row was noted (and so restored
// and shown whole); those the last drawing notes as holes are left out of the show
// (raster/show_holes).
#include "raster/raster.h"
#include "raster/show_holes.h"

namespace {

// A row's every column.
constexpr RowSpan WholeRow = {0, ScreenWidth};

// The two tables the pointers below take turns with.
RowSpan SpanTables[2][ScreenHeight];
// Where WorkScreen can differ from BackdropScreen when the next frame starts: the spans the last
// frame drew, and the rows of the backdrop changed since.
RowSpan* RestoreSpans = SpanTables[1];

}  // namespace

// What the frame being composed has drawn so far; the drawing widens it. Between a show and
// the next restore it holds what the show copied, the hull of the two tables, and the restore
// empties it.
RowSpan* DrawnSpans = SpanTables[0];

void ResetFrameCopies() {
    FillSpans(RestoreSpans, ScreenHeight, WholeRow);
    FillSpans(DrawnSpans, ScreenHeight, NoSpan);
    // The hole tables are left as they are: the next show's spans all start at column 0, and
    // on such rows no hole is left out.
}

void NoteBackdropRows(int16_t top, int16_t bottom) {
    if (top <= bottom)
        FillSpans(RestoreSpans + top, static_cast<uint16_t>(bottom - top + 1), WholeRow);
}

// Outside RestoreSpans the two buffers hold the same bytes, so the copy may take more of a row.
void RestoreWorkScreen() {
    MoveSpansAlong(BackdropScreen, WorkScreen, RestoreSpans);
    FillSpans(DrawnSpans, ScreenHeight, NoSpan);
}

// The restored spans widen to each row's hull with the drawn ones, which the frame shows; then
// the tables turn, the drawn spans to be restored next, so that a frame shown from within
// ShowFrame (a benchmark runs frames from the observer) finds them as after any other frame.
void ShowWorkScreen() {
    HullSpans(RestoreSpans, DrawnSpans);
    RowSpan* const shown = RestoreSpans;
    RestoreSpans = DrawnSpans;
    DrawnSpans = shown;
    ShowFrame(WorkScreen, shown, HolesToShow());
}
