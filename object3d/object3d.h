// The spinning emblem: whole-degree sine and cosine tables, the model and its rotation, and
// the perspective projection that feeds the quad filler. The Real tables and ProjectCorner exist
// where the build has Real arithmetic; the DOS build links object3d/fixed_point in their place,
// behind the same BuildAngleTables, LoadObjectModel, RotateObject and ProjectTurnedCorner.
#pragma once

#include "platform/platform.h"

constexpr int16_t AngleCount = 361;  // 0 to 360 degrees, 360 included
constexpr int16_t FaceCount = 25;
constexpr int16_t CornerCount = 4;

// Sine and cosine of each whole degree, built once at start-up and only read afterwards.
struct AngleEntry {
    Real sine;
    Real cosine;
};
extern AngleEntry AngleTable[AngleCount];

Real DegreesToRadians(Real degrees);
void BuildAngleTables();

// Faces x corners x (x, y, z). The model is constant; ObjectVertices is its Real copy, made
// once per run; RotatedVertices is rewritten from ObjectVertices by every rotation, so
// rounding never accumulates.
extern const int16_t ModelVertices[FaceCount][CornerCount][3];
extern Real ObjectVertices[FaceCount][CornerCount][3];
extern Real RotatedVertices[FaceCount][CornerCount][3];

void LoadObjectModel();
// Turns every corner about the x axis by first, then z by second, then y by third (whole
// degrees, 0 to 360) from ObjectVertices into RotatedVertices.
void RotateObject(int16_t first, int16_t second, int16_t third);

// Where the emblem stands: the screen point of x = y = 0, and the depth of its centre
// (negative; nearer when smaller in magnitude). Set by the program run.
extern int16_t ScreenCentreX;
extern int16_t ScreenCentreY;
extern int16_t DepthOffset;

// The screen point of one rotated corner at the current centre and depth; the corner must lie
// in front of the viewer.
void ProjectCorner(const Real corner[3], int16_t& screenX, int16_t& screenY);
// The same for corner of face (both counted from 0) as the latest RotateObject turned it: false,
// and nothing projected, when the corner lies at or behind the viewer. What the drawing reads;
// a build without Real arithmetic gives the same points in whole numbers.
bool ProjectTurnedCorner(int16_t face, int16_t corner, int16_t& screenX, int16_t& screenY);

// Projects the faces as the latest RotateObject turned them and fills every face with all
// corners in front of the viewer into WorkScreen, in table order.
void DrawObject();

// The frame loop's way to the same pictures. TurnObject is RotateObject by angle about all three
// axes; DrawTurnedObject is DrawObject for the pose the last TurnObject made, which RotatedVertices
// must still hold, but each pose's corners are projected only the first time it is drawn at
// the depth and centre of the moment. ForgetPoses, called by LoadObjectModel, drops every kept
// pose and tells apart the places of the model's corners.
void TurnObject(int16_t angle);
void DrawTurnedObject();
void ForgetPoses();
// Lends the pose cache paragraphs units of 16 bytes from spare (AllocateSpare) to keep the
// filled runs of poses in, or none (0); every pose's runs kept so far are forgotten.
void KeepPosesIn(FrameBuffer spare, uint16_t paragraphs);
