// The holes of the kept poses: each pose's own free columns, and the holes that it and the pose
// drawn before it leave free alike.
#include "object3d/pose_holes.h"

namespace {

// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;
constexpr PairHole NoHole = {0, 0}, WholePair = {0, ScreenWidth / 2};

// The columns a and b both leave free, where wide enough for a hole; none elsewhere. Worked in
// 16 bits, the 16-bit DOS build's own width, and stored as bytes only at the end.
PairHole Both(PairHole a, PairHole b) {
    const uint16_t left = a.left > b.left ? a.left : b.left;
    const uint16_t right = a.right < b.right ? a.right : b.right;
    if (right < left + LeastHole)
        return NoHole;
    return {static_cast<uint8_t>(left), static_cast<uint8_t>(right)};
}

// A row's own free columns: its free run halved inwards, and the whole row where the pose draws
// nothing. Halved as unsigned numbers: the free run's columns are never negative, and the halves
// are then shifts. A free run that holds no columns (right <= left, the pose drawing across its
// whole hull) halves to right <= left, which no hole takes, so it needs no test of its own.
PairHole RowFree(const RowSpan& free, const RowSpan& hull) {
    if (hull.right <= hull.left)
        return WholePair;
    return {static_cast<uint8_t>(static_cast<uint16_t>(free.left + 1) >> 1),
            static_cast<uint8_t>(static_cast<uint16_t>(free.right) >> 1)};
}

int16_t Within(int16_t value, int16_t least, int16_t most) {
    return value < least ? least : value > most ? most : value;
}

}  // namespace

// Each pair's own free columns are those both its rows leave free. Only the pairs from the
// first to the last one wide enough for a hole are given; narrower ones between them are none.
// Every pair's columns go to own, and those before the first wide one are then dropped.
FreePairs NoteOwnFree(const RowSpan* free, const RowSpan* hull, int16_t topRow,
                      int16_t bottomRow, PairHole* own) {
    FreePairs pairs = {1, 0, 0, 0};
    if (bottomRow < topRow)
        return pairs;
    pairs.topPair = static_cast<uint8_t>(topRow >> 1);
    pairs.bottomPair = static_cast<uint8_t>(bottomRow >> 1);
    const RowSpan* f = free + 2 * pairs.topPair;
    const RowSpan* h = hull + 2 * pairs.topPair;
    PairHole* next = own;
    PairHole* end = own;  // just past the last pair wide enough
    for (int16_t pair = pairs.topPair; pair <= pairs.bottomPair; ++pair, f += 2, h += 2) {
        const PairHole columns = Both(RowFree(f[0], h[0]), RowFree(f[1], h[1]));
        *next++ = columns;
        if (columns.right != 0)
            end = next;
    }
    int16_t skipped = 0;
    while (own + skipped < end && own[skipped].right == 0)
        ++skipped;
    const int16_t count = static_cast<int16_t>(end - own - skipped);
    for (int16_t k = 0; k < count; ++k)
        own[k] = own[k + skipped];
    pairs.first = static_cast<uint8_t>(count > 0 ? pairs.topPair + skipped : 0);
    pairs.count = static_cast<uint8_t>(count);
    return pairs;
}

// Of mine's pairs, those other does not draw on keep their columns, those it draws on but gives
// no free columns for have none, and the rest keep what both leave free.
void NarrowToHoles(const FreePairs& mine, PairHole* own, const FreePairs& other,
                   const PairHole* theirs) {
    const int16_t count = mine.count, first = mine.first;
    const int16_t top = Within(static_cast<int16_t>(other.topPair - first), 0, count);
    const int16_t bottom = Within(static_cast<int16_t>(other.bottomPair + 1 - first), top, count);
    const int16_t from = Within(static_cast<int16_t>(other.first - first), top, bottom);
    const int16_t to = Within(static_cast<int16_t>(other.first + other.count - first), from, bottom);
    const int16_t shift = static_cast<int16_t>(first - other.first);
    for (int16_t k = top; k < bottom; ++k)
        own[k] = k >= from && k < to ? Both(own[k], theirs[k + shift]) : NoHole;
}
