// The emblem's turn and projection in whole-number arithmetic, for a build without a
// coprocessor: the same screen points as the Real arithmetic gives for every pose the intro
// draws (tests/unit/fixed_point_equivalence_test), with no floating point at all.
#pragma once

#include "object3d/object3d.h"

// Sines, cosines and the turn's factors hold 30 fraction bits: 1 is 1 << 30.
constexpr int16_t FractionBits = 30;

// The AngleTable's sines and cosines, each rounded to 30 fraction bits; made at build time from
// the Real AngleTable by the host build.
struct FixedAngleEntry {
    int32_t sine;
    int32_t cosine;
};
extern const FixedAngleEntry FixedAngleTable[AngleCount];

// The rotation of RotateObject(first, second, third) in the same three stages, applied to the
// three unit axes: TurnedAxes[i][j] is coordinate i of the turned axis j, so a corner turns to
// the sum over j of TurnedAxes[i][j] times its coordinate j.
extern int32_t TurnedAxes[3][3];
void TurnAxes(int16_t first, int16_t second, int16_t third);

// ProjectTurnedCorners for the model's whole numbers and TurnedAxes.
bool ProjectFixedCorners(const uint8_t* corners, int16_t count, int16_t* screenX,
                         int16_t* screenY, bool* inFront);
