// The sine and cosine of every whole degree from 0 to 360, so the frame loop never calls a
// trigonometric function.
#include "object3d/real/real.h"

namespace {

constexpr Real Pi = 3.14159265358979323846;
constexpr Real HalfTurnDegrees = 180;

}  // namespace

// Written once by BuildAngleTables, read by every rotation.
AngleEntry AngleTable[AngleCount];

Real DegreesToRadians(Real degrees) {
    return degrees * Pi / HalfTurnDegrees;
}

// Every entry comes from the functions, none from symmetry, so 90 and 270 keep whatever tiny
// cosine the arithmetic gives.
void BuildAngleTables() {
    for (int16_t degrees = 0; degrees < AngleCount; ++degrees) {
        AngleTable[degrees].sine = Sine(DegreesToRadians(degrees));
        AngleTable[degrees].cosine = Cosine(DegreesToRadians(degrees));
    }
}
