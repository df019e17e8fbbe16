// The holes of a frame's show: two tables taking turns, one noted in while the other was last
// shown with, and the crowded rows of this frame and the last, where no hole is left out.
#include "raster/show_holes.h"

#include "raster/raster.h"

namespace {

// The two tables of holes: the one the frame being composed notes in, and the one the last frame
// was shown with, and the pairs each may hold holes in, which the table is cleared over before
// it is noted in again.
PairHole HoleTables[2][FramePairs];
int16_t NotedFirst, NotedCount, ShownFirst, ShownCount;
// The rows noted as crowded by this frame and by the last, none when top > bottom.
int16_t CrowdedTop = ScreenHeight, CrowdedBottom = -1;
int16_t LastCrowdedTop = ScreenHeight, LastCrowdedBottom = -1;

// One block clear, the target's string store, rather than a compiled loop of six instructions
// a pair over a kept pose's dozens of pairs.
void ClearHoles(PairHole* holes, int16_t first, int16_t end) {
    if (first < end)
        __builtin_memset(holes + first, 0, sizeof(PairHole) * static_cast<uint16_t>(end - first));
}

int16_t Least(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t Greatest(int16_t a, int16_t b) { return a > b ? a : b; }

}  // namespace

PairHole* DrawnHoles = HoleTables[0];

void NoteHoles(int16_t first, int16_t count) {
    NotedFirst = first;
    NotedCount = count;
}

void NoteCrowdedRows(int16_t top, int16_t bottom) {
    CrowdedTop = Least(CrowdedTop, top);
    CrowdedBottom = Greatest(CrowdedBottom, bottom);
}

const PairHole* HolesToShow() {
    PairHole* holes = nullptr;
    if (NotedCount > 0) {
        holes = DrawnHoles;
        const int16_t end = static_cast<int16_t>(NotedFirst + NotedCount);
        const int16_t top = Least(CrowdedTop, LastCrowdedTop) / 2;
        const int16_t bottom = Greatest(CrowdedBottom, LastCrowdedBottom) / 2;
        ClearHoles(holes, Greatest(top, NotedFirst), Least(static_cast<int16_t>(bottom + 1), end));
    }
    LastCrowdedTop = CrowdedTop;
    LastCrowdedBottom = CrowdedBottom;
    CrowdedTop = ScreenHeight;
    CrowdedBottom = -1;
    // The other table becomes the one noted in, cleared of what it was last shown with.
    DrawnHoles = DrawnHoles == HoleTables[0] ? HoleTables[1] : HoleTables[0];
    ClearHoles(DrawnHoles, ShownFirst, static_cast<int16_t>(ShownFirst + ShownCount));
    ShownFirst = NotedFirst;
    ShownCount = NotedCount;
    NotedCount = 0;
    return holes;
}
