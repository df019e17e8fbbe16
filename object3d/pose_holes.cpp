// The holes of the kept poses: each pose's own free columns, and the holes that it and the pose
// drawn before it leave free alike.
#include "object3d/pose_holes.h"

namespace {

// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;
constexpr PairHole NoHole = {0, 0}, WholePair = {0, ScreenWidth / 2};

uint8_t Least(uint8_t a, uint8_t b) { return a < b ? a : b; }
uint8_t Greatest(uint8_t a, uint8_t b) { return a > b ? a : b; }

bool WideEnough(PairHole hole) {
    return hole.right >= hole.left + LeastHole;
}

// What a kept pose leaves free on pair, from its free columns: across, where it draws nothing.
PairHole FreeOn(const FreePairs& pairs, const PairHole* columns, int16_t pair) {
    if (pair < pairs.topPair || pair > pairs.bottomPair)
        return WholePair;
    const int16_t at = static_cast<int16_t>(pair - pairs.first);
    return at >= 0 && at < pairs.count ? columns[at] : NoHole;
}

}  // namespace

// Each row's own free columns are the free run halved inwards, none where the pose draws
// across the whole hull, and the whole row where it draws nothing. Only the pairs from the
// first to the last one wide enough for a hole are given; narrower ones between them are none.
FreePairs NoteOwnFree(const RowSpan* free, const RowSpan* hull, int16_t topRow,
                      int16_t bottomRow, PairHole* own) {
    FreePairs pairs = {1, 0, 0, 0};
    if (bottomRow < topRow)
        return pairs;
    pairs.topPair = static_cast<uint8_t>(topRow / 2);
    pairs.bottomPair = static_cast<uint8_t>(bottomRow / 2);
    int16_t end = 0;
    for (int16_t pair = pairs.topPair; pair <= pairs.bottomPair; ++pair) {
        PairHole columns = WholePair;
        for (int16_t y = static_cast<int16_t>(2 * pair); y < 2 * pair + 2; ++y) {
            PairHole row = WholePair;
            // Halved as unsigned numbers: the free run's columns are never negative, and the
            // halves are then shifts.
            if (hull[y].right > hull[y].left)
                row = free[y].right > free[y].left
                          ? PairHole{static_cast<uint8_t>(static_cast<uint16_t>(free[y].left + 1) / 2),
                                     static_cast<uint8_t>(static_cast<uint16_t>(free[y].right) / 2)}
                          : NoHole;
            columns = {Greatest(columns.left, row.left), Least(columns.right, row.right)};
        }
        if (!WideEnough(columns))
            columns = NoHole;
        else if (end == 0)
            pairs.first = static_cast<uint8_t>(pair);
        if (end > 0 || WideEnough(columns))
            own[pair - pairs.first] = columns;
        if (WideEnough(columns))
            end = static_cast<int16_t>(pair + 1);
    }
    pairs.count = static_cast<uint8_t>(end > 0 ? end - pairs.first : 0);
    return pairs;
}

void NarrowToHoles(const FreePairs& mine, PairHole* own, const FreePairs& other,
                   const PairHole* theirs) {
    for (int16_t k = 0; k < mine.count; ++k) {
        const PairHole free = FreeOn(other, theirs, static_cast<int16_t>(mine.first + k));
        const PairHole hole = {Greatest(own[k].left, free.left), Least(own[k].right, free.right)};
        own[k] = WideEnough(hole) ? hole : NoHole;
    }
}
