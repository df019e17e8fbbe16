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


// A row's own free columns: its free run halved inwards, none where the pose draws across its
// whole hull, and the whole row where it draws nothing. Halved as unsigned numbers: the free
// run's columns are never negative, and the halves are then shifts.
PairHole RowFree(const RowSpan& free, const RowSpan& hull) {
    if (hull.right <= hull.left)
        return WholePair;
    if (free.right <= free.left)
        return NoHole;
    return {static_cast<uint8_t>(static_cast<uint16_t>(free.left + 1) / 2),
            static_cast<uint8_t>(static_cast<uint16_t>(free.right) / 2)};
}

}  // namespace

// Each pair's own free columns are those both its rows leave free. Only the pairs from the
// first to the last one wide enough for a hole are given; narrower ones between them are none.
FreePairs NoteOwnFree(const RowSpan* free, const RowSpan* hull, int16_t topRow,
                      int16_t bottomRow, PairHole* own) {
    FreePairs pairs = {1, 0, 0, 0};
    if (bottomRow < topRow)
        return pairs;
    pairs.topPair = static_cast<uint8_t>(topRow / 2);
    pairs.bottomPair = static_cast<uint8_t>(bottomRow / 2);
    const RowSpan* f = free + 2 * pairs.topPair;
    const RowSpan* h = hull + 2 * pairs.topPair;
    PairHole* next = own;
    PairHole* end = own;  // just past the last pair wide enough, once there is one
    for (int16_t pair = pairs.topPair; pair <= pairs.bottomPair; ++pair, f += 2, h += 2) {
        const PairHole upper = RowFree(f[0], h[0]), lower = RowFree(f[1], h[1]);
        const PairHole columns = {Greatest(upper.left, lower.left),
                                  Least(upper.right, lower.right)};
        if (WideEnough(columns)) {
            if (end == own)
                pairs.first = static_cast<uint8_t>(pair);
            *next++ = columns;
            end = next;
        } else if (end != own) {
            *next++ = NoHole;
        }
    }
    pairs.count = static_cast<uint8_t>(end - own);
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
