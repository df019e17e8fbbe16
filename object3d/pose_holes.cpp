// The holes of the kept poses: each row's free columns of the last pose kept, and the holes
// that pose and the next leave free alike.
#include "object3d/pose_holes.h"

namespace {

// For each row, the columns (halved, as in a hole) that the last pose kept leaves free, the
// whole row where it draws nothing, when that pose is the one at angle FreeAngle; -1 when none.
PairHole FreeColumns[FrameRows];
int16_t FreeAngle = -1;
// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;

uint8_t Least(uint8_t a, uint8_t b) { return a < b ? a : b; }
uint8_t Greatest(uint8_t a, uint8_t b) { return a > b ? a : b; }

}  // namespace

// Each row's own free columns are the free run halved inwards, none where the pose draws across
// the whole hull, and the whole row where it draws nothing; rows outside the pairs given are
// the pose's nothing.
void NoteFreeColumns(const RowSpan* free, const RowSpan* hull, bool afterLast, PairHole* holes,
                     int16_t firstPair, int16_t count, int16_t angle) {
    for (int16_t k = 0; k < count; ++k) {
        PairHole hole = {0, 255};
        for (int16_t y = static_cast<int16_t>(2 * (firstPair + k)), row = 0; row < 2; ++row, ++y) {
            PairHole own = {0, ScreenWidth / 2};
            // Halved as unsigned numbers: the free run's columns are never negative, and the
            // halves are then shifts.
            if (hull[y].right > hull[y].left)
                own = free[y].right > free[y].left
                          ? PairHole{static_cast<uint8_t>(static_cast<uint16_t>(free[y].left + 1) / 2),
                                     static_cast<uint8_t>(static_cast<uint16_t>(free[y].right) / 2)}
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
