// What object3d.h asks of the emblem's arithmetic, in fixed point: RotateObject turns the unit
// axes, and a corner is turned from the model's whole numbers when it is projected. Apart from
// the arithmetic itself (turn.cpp, projection.cpp), so that the tests can link that beside the
// Real arithmetic, whose own forms of these calls they use.
#include "object3d/fixed/fixed.h"

// The turn reads ModelVertices itself, so there is no Real copy to make.
void LoadObjectModel() {
    ForgetPoses();
}

void RotateObject(int16_t first, int16_t second, int16_t third) {
    TurnAxes(first, second, third);
}

bool ProjectTurnedCorner(int16_t face, int16_t corner, int16_t& screenX, int16_t& screenY) {
    const uint8_t named = static_cast<uint8_t>(face * CornerCount + corner);
    bool inFront;
    return ProjectFixedCorners(&named, 1, &screenX, &screenY, &inFront);
}

bool ProjectTurnedCorners(const uint8_t* corners, int16_t count, int16_t* screenX,
                          int16_t* screenY, bool* inFront) {
    return ProjectFixedCorners(corners, count, screenX, screenY, inFront);
}
