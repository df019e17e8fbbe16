// The angle table where the build has no Real arithmetic (DOS, with or without a coprocessor):
// FixedAngleTable is constant data the host build made from its own Real table (tables/), so
// nothing is computed at start-up.
#include "object3d/fixed/fixed.h"

void BuildAngleTables() {}
