// The holes of the kept poses: each pose's own free columns, and the holes that it and the pose
// drawn before it leave free alike.
#include "object3d/pose_holes.h"

namespace {

// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;
constexpr PairHole NoHole = {0, 0};

// The columns a and b both leave free, where wide enough for a hole; none elsewhere. Worked in
// 16 bits, the 16-bit DOS build's own width, and stored as bytes only at the end.
PairHole Both(PairHole a, PairHole b) {
    const uint16_t left = a.left > b.left ? a.left : b.left;
    const uint16_t right = a.right < b.right ? a.right : b.right;
    if (right < left + LeastHole)
        return NoHole;
    return {static_cast<uint8_t>(left), static_cast<uint8_t>(right)};
}

int16_t Within(int16_t value, int16_t least, int16_t most) {
    return value < least ? least : value > most ? most : value;
}

}  // namespace

// Each pair's own free columns are those both its rows leave free (PairFreeColumns, a raw
// operation of each target). Only the pairs from the first to the last one wide enough for a
// hole are given; narrower ones between them are none.
FreePairs NoteOwnFree(const RowSpan* free, const RowSpan* hull, int16_t topRow,
                      int16_t bottomRow, PairHole* own) {
    FreePairs pairs = {1, 0, 0, 0};
    if (bottomRow < topRow)
        return pairs;
    pairs.topPair = static_cast<uint8_t>(topRow >> 1);
    pairs.bottomPair = static_cast<uint8_t>(bottomRow >> 1);
    int16_t end = static_cast<int16_t>(pairs.bottomPair - pairs.topPair + 1);
    PairFreeColumns(free + 2 * pairs.topPair, hull + 2 * pairs.topPair, own, end);
    while (end > 0 && own[end - 1].right == 0)
        --end;
    if (end == 0)
        return pairs;
    int16_t skipped = 0;
    while (own[skipped].right == 0)
        ++skipped;
    const int16_t count = static_cast<int16_t>(end - skipped);
    if (skipped > 0)
        __builtin_memmove(own, own + skipped, sizeof(PairHole) * static_cast<uint16_t>(count));
    pairs.first = static_cast<uint8_t>(pairs.topPair + skipped);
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
