// The emblem: the block letters L, M and V, one unit-wide stroke each, in 25 flat faces.
#include "object3d/object3d.h"

// Each row is one face, its corners in order around the outline, as {x, y, z}. The letters read
// from +x towards -x with their tops towards +y, which the projection shows left to right and
// upright. Faces that touch share a whole edge, never a corner in the middle of another's edge,
// and neighbours run their corners in opposite senses so that both walk the shared edge from
// the same end: the quad filler then finds the same column on it for both, and no gap opens.
const int16_t ModelVertices[FaceCount][CornerCount][3] = {
    // L: the stem from the top down, the corner square, then the foot.
    {{9, 4, 0}, {8, 4, 0}, {8, 6, 0}, {9, 6, 0}},  // L stem
    {{9, 1, 0}, {9, 4, 0}, {8, 4, 0}, {8, 1, 0}},  // L stem
    {{9, -2, 0}, {8, -2, 0}, {8, 1, 0}, {9, 1, 0}},  // L stem
    {{9, -4, 0}, {9, -2, 0}, {8, -2, 0}, {8, -4, 0}},  // L stem
    {{9, -5, 0}, {8, -5, 0}, {8, -4, 0}, {9, -4, 0}},  // L corner
    {{8, -5, 0}, {8, -4, 0}, {6, -4, 0}, {6, -5, 0}},  // L foot
    {{6, -5, 0}, {5, -5, 0}, {5, -4, 0}, {6, -4, 0}},  // L foot
    // M: the left stem from the bottom up, the two diagonals meeting at x = 1, y = 0 to 2,
    // then the right stem from the top down.
    {{4, -5, 0}, {3, -5, 0}, {3, -2, 0}, {4, -2, 0}},  // M left stem
    {{4, -2, 0}, {4, 1, 0}, {3, 1, 0}, {3, -2, 0}},  // M left stem
    {{4, 1, 0}, {3, 1, 0}, {3, 4, 0}, {4, 4, 0}},  // M left stem
    {{4, 4, 0}, {4, 6, 0}, {3, 6, 0}, {3, 4, 0}},  // M left stem
    {{3, 6, 0}, {3, 4, 0}, {2, 2, 0}, {2, 4, 0}},  // M left diagonal
    {{2, 4, 0}, {1, 2, 0}, {1, 0, 0}, {2, 2, 0}},  // M left diagonal
    {{1, 2, 0}, {1, 0, 0}, {0, 2, 0}, {0, 4, 0}},  // M right diagonal
    {{0, 4, 0}, {-1, 6, 0}, {-1, 4, 0}, {0, 2, 0}},  // M right diagonal
    {{-1, 4, 0}, {-2, 4, 0}, {-2, 6, 0}, {-1, 6, 0}},  // M right stem
    {{-1, 1, 0}, {-1, 4, 0}, {-2, 4, 0}, {-2, 1, 0}},  // M right stem
    {{-1, -2, 0}, {-2, -2, 0}, {-2, 1, 0}, {-1, 1, 0}},  // M right stem
    {{-1, -5, 0}, {-1, -2, 0}, {-2, -2, 0}, {-2, -5, 0}},  // M right stem
    // V: the left arm from the top down, the two base squares, the right arm from the bottom up.
    {{-3, 6, 0}, {-4, 1, 0}, {-5, 1, 0}, {-4, 6, 0}},  // V left arm
    {{-4, 1, 0}, {-5, 1, 0}, {-6, -4, 0}, {-5, -4, 0}},  // V left arm
    {{-5, -5, 0}, {-6, -5, 0}, {-6, -4, 0}, {-5, -4, 0}},  // V base
    {{-6, -5, 0}, {-6, -4, 0}, {-7, -4, 0}, {-7, -5, 0}},  // V base
    {{-7, -4, 0}, {-8, 1, 0}, {-7, 1, 0}, {-6, -4, 0}},  // V right arm
    {{-8, 1, 0}, {-7, 1, 0}, {-8, 6, 0}, {-9, 6, 0}},  // V right arm
};
