// The holes of the kept poses: each row's free columns of the last pose kept, narrowed face by
// face as a pose is filled, and the holes that pose and the next leave free alike.
#include "object3d/pose_holes.h"

#include "raster/raster.h"

namespace {

// For each row, the columns (halved, as in a hole) that the last pose kept leaves free, the
// whole row where it draws nothing, when that pose is the one at angle FreeAngle; -1 when none.
PairHole FreeColumns[FrameRows];
int16_t FreeAngle = -1;
// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;

int16_t Width(const RowSpan& span) {
    return static_cast<int16_t>(span.right - span.left);
}

// free becomes the widest run of columns that it or hull left out and that left .. right - 1
// does not take.
void NarrowFree(RowSpan& free, const RowSpan& hull, int16_t left, int16_t right) {
    if (hull.right <= hull.left)
        return;
    RowSpan kept = free;
    if (free.right > free.left && right > free.left && left < free.right) {
        const RowSpan before = {free.left, left}, after = {right, free.right};
        kept = Width(before) >= Width(after) ? before : after;
    }
    RowSpan beside = {ScreenWidth, 0};
    if (right < hull.left)
        beside = {right, hull.left};
    else if (left > hull.right)
        beside = {hull.right, left};
    free = Width(beside) > Width(kept) ? beside : kept;
}

uint8_t Least(uint8_t a, uint8_t b) { return a < b ? a : b; }
uint8_t Greatest(uint8_t a, uint8_t b) { return a > b ? a : b; }

}  // namespace

void NarrowFreeRows(RowSpan* free, const RowSpan* hull, const RowSpan* faceSpans, int16_t first,
                    int16_t last) {
    for (int16_t y = first; y <= last; ++y)
        if (faceSpans[y].right > faceSpans[y].left)
            NarrowFree(free[y], hull[y], faceSpans[y].left, faceSpans[y].right);
}

// Each row's own free columns are the free run halved inwards, none where the pose draws across
// the whole hull, and the whole row where it draws nothing; rows outside the pairs given are
// the pose's nothing.
void NoteFreeColumns(const RowSpan* free, const RowSpan* hull, bool afterLast, PairHole* holes,
                     int16_t firstPair, int16_t count, int16_t angle) {
    for (int16_t k = 0; k < count; ++k) {
        PairHole hole = {0, 255};
        for (int16_t y = static_cast<int16_t>(2 * (firstPair + k)), row = 0; row < 2; ++row, ++y) {
            PairHole own = {0, ScreenWidth / 2};
            if (hull[y].right > hull[y].left)
                own = free[y].right > free[y].left
                          ? PairHole{static_cast<uint8_t>((free[y].left + 1) / 2),
                                     static_cast<uint8_t>(free[y].right / 2)}
                          : PairHole{0, 0};
            const PairHole before = FreeColumns[y];
            FreeColumns[y] = own;
            hole = {Greatest(hole.left, Greatest(own.left, before.left)),
                    Least(hole.right, Least(own.right, before.right))};
        }
        holes[k] = afterLast && hole.right >= hole.left + LeastHole ? hole : PairHole{0, 0};
    }
    for (int16_t y = 0; y < FrameRows; ++y)
        if (y < 2 * firstPair || y >= 2 * (firstPair + count))
            FreeColumns[y] = {0, ScreenWidth / 2};
    FreeAngle = angle;
}

bool FreeColumnsOf(int16_t angle) {
    return FreeAngle >= 0 && FreeAngle == angle;
}

void ForgetFreeColumns() {
    FreeAngle = -1;
}
