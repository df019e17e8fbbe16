// The emblem's arithmetic in Real: what only a build with Real arithmetic has, and the tests and
// the table maker read beside the shared declarations of object3d.h.
#pragma once

#include "object3d/object3d.h"

// Sine and cosine in plain Real arithmetic, the same bits on every target that has it (DOS has
// none, and turns the emblem in fixed point instead). They take radians.
Real Sine(Real radians);
Real Cosine(Real radians);

// Sine and cosine of each whole degree, built by BuildAngleTables.
struct AngleEntry {
    Real sine;
    Real cosine;
};
extern AngleEntry AngleTable[AngleCount];

Real DegreesToRadians(Real degrees);

// ObjectVertices is the model's Real copy, made once per run by LoadObjectModel;
// RotatedVertices is rewritten from ObjectVertices by every RotateObject.
extern Real ObjectVertices[FaceCount][CornerCount][3];
extern Real RotatedVertices[FaceCount][CornerCount][3];

// The screen point of one rotated corner at the current centre and depth; the corner must lie
// in front of the viewer.
void ProjectCorner(const Real corner[3], int16_t& screenX, int16_t& screenY);
