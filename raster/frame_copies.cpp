// A frame's two copies, backdrop to work screen and work screen to the display, one span a row.
#include "raster/raster.h"

namespace {

// Every row whole.
RowSpan WholeRows[ScreenHeight];

void FillWholeRows() {
    for (RowSpan& span : WholeRows)
        span = {0, ScreenWidth};
}

}  // namespace

void RestoreWorkScreen() {
    FillWholeRows();
    MoveSpans(BackdropScreen, WorkScreen, WholeRows);
}

void ShowWorkScreen() {
    FillWholeRows();
    ShowFrame(WorkScreen, WholeRows);
}
