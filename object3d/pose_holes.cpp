// The holes of the kept poses: each pose's own free columns, and the holes that it and the pose
// drawn before it leave free alike.
#include "object3d/pose_holes.h"

namespace {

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
// no free columns for have none, and the rest keep what both leave free (NarrowPairColumns, a
// raw operation of each target).
void NarrowToHoles(const FreePairs& mine, PairHole* own, const FreePairs& other,
                   const PairHole* theirs) {
    // own[k] is pair first + k: other draws on k = top .. bottom - 1 and gives columns for
    // from .. to - 1 of them.
    const int16_t count = mine.count, first = mine.first;
    const int16_t top = Within(static_cast<int16_t>(other.topPair - first), 0, count);
    const int16_t bottom = Within(static_cast<int16_t>(other.bottomPair + 1 - first), top, count);
    const int16_t from = Within(static_cast<int16_t>(other.first - first), top, bottom);
    const int16_t to = Within(static_cast<int16_t>(other.first + other.count - first), from, bottom);
    __builtin_memset(own + top, 0, sizeof(PairHole) * static_cast<uint16_t>(from - top));
    NarrowPairColumns(own + from, theirs + (from + first - other.first),
                      static_cast<int16_t>(to - from));
    __builtin_memset(own + to, 0, sizeof(PairHole) * static_cast<uint16_t>(bottom - to));
}
