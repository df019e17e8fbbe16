// The model's Real copy and its turn about x, then z, then y into RotatedVertices.
#include "object3d/real/real.h"

// The model in Real coordinates, made once per run; every rotation starts again from it.
Real ObjectVertices[FaceCount][CornerCount][3];
// The latest rotation of ObjectVertices, which the projection reads.
Real RotatedVertices[FaceCount][CornerCount][3];

namespace {

// Each turn takes its angle's sine and cosine, which the rotation reads from the AngleTable
// once for all 100 corners rather than for each.

// About the x axis; also the step that carries the corner into RotatedVertices, so it runs
// for every angle, 0 included.
void TurnAboutX(const Real* from, Real* to, const AngleEntry& angle) {
    const Real s = angle.sine;
    const Real c = angle.cosine;
    const Real x = from[0], y = from[1], z = from[2];
    to[0] = x;
    to[1] = y * c - z * s;
    to[2] = y * s + z * c;
}

void TurnAboutZ(Real* corner, const AngleEntry& angle) {
    const Real s = angle.sine;
    const Real c = angle.cosine;
    const Real x = corner[0], y = corner[1];
    corner[0] = x * c - y * s;
    corner[1] = x * s + y * c;
}

// The sine's sign is reversed before the product, which can differ from subtracting the
// product in the last bit.
void TurnAboutY(Real* corner, const AngleEntry& angle) {
    const Real s = angle.sine;
    const Real c = angle.cosine;
    const Real x = corner[0], z = corner[2];
    corner[0] = x * c + z * s;
    corner[2] = (-s) * x + z * c;
}

}  // namespace

void LoadObjectModel() {
    for (int16_t face = 0; face < FaceCount; ++face)
        for (int16_t corner = 0; corner < CornerCount; ++corner)
            for (int16_t axis = 0; axis < 3; ++axis)
                ObjectVertices[face][corner][axis] = ModelVertices[face][corner][axis];
    ForgetPoses();
}

void RotateObject(int16_t first, int16_t second, int16_t third) {
    const AngleEntry aboutX = AngleTable[first], aboutZ = AngleTable[second],
                     aboutY = AngleTable[third];
    for (int16_t face = 0; face < FaceCount; ++face) {
        for (int16_t corner = 0; corner < CornerCount; ++corner) {
            Real* turned = RotatedVertices[face][corner];
            TurnAboutX(ObjectVertices[face][corner], turned, aboutX);
            if (second > 0)
                TurnAboutZ(turned, aboutZ);
            if (third > 0)
                TurnAboutY(turned, aboutY);
        }
    }
}
