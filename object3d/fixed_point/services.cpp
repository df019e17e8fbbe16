// The 3D object's services where the build has no Real arithmetic (DOS, with or without a
// coprocessor): the fixed-point AngleTable is constant data the build made, RotateObject turns
// the unit axes, and a corner is turned from the model's whole numbers when it is projected.
#include "object3d/fixed_point/fixed_point.h"

// Nothing is computed at start-up: FixedAngleTable came with the program.
void BuildAngleTables() {}

// The turn reads ModelVertices itself, so there is no Real copy to make.
void LoadObjectModel() {
    ForgetPoses();
}

void RotateObject(int16_t first, int16_t second, int16_t third) {
    TurnAxes(first, second, third);
}

bool ProjectTurnedCorner(int16_t face, int16_t corner, int16_t& screenX, int16_t& screenY) {
    return ProjectFixedCorner(ModelVertices[face][corner], screenX, screenY);
}
