// The spinning emblem: whole-degree sine and cosine tables, the model and its rotation, and
// the perspective projection that feeds the quad filler. The arithmetic is a folder of its own,
// chosen by the build: object3d/real (Real tables and vertices, declared in real/real.h) or
// object3d/fixed (whole numbers, for DOS), behind the same BuildAngleTables, LoadObjectModel,
// RotateObject, ProjectTurnedCorner and ProjectTurnedCorners.
#pragma once

#include "platform/platform.h"

constexpr int16_t AngleCount = 361;  // 0 to 360 degrees, 360 included
constexpr int16_t FaceCount = 25;
constexpr int16_t CornerCount = 4;

// The sine and cosine of each whole degree, built once at start-up (or with the program) and
// only read afterwards.
void BuildAngleTables();

// Faces x corners x (x, y, z). The model is constant; every rotation turns it afresh, so
// rounding never accumulates.
extern const int16_t ModelVertices[FaceCount][CornerCount][3];

// Makes what the rotation starts from and forgets every kept pose (ForgetPoses).
void LoadObjectModel();
// Turns every corner about the x axis by first, then z by second, then y by third (whole
// degrees, 0 to 360).
void RotateObject(int16_t first, int16_t second, int16_t third);

// Where the emblem stands: the screen point of x = y = 0, and the depth of its centre
// (negative; nearer when smaller in magnitude). Set by the program run.
extern int16_t ScreenCentreX;
extern int16_t ScreenCentreY;
extern int16_t DepthOffset;

// The screen point of corner of face (both counted from 0) as the latest RotateObject turned
// it, at the current centre and depth: false, and nothing projected, when the corner lies at or
// behind the viewer. What the drawing reads; both arithmetics give the same points.
bool ProjectTurnedCorner(int16_t face, int16_t corner, int16_t& screenX, int16_t& screenY);
// The same for count corners in one call, each named as face * CornerCount + corner: corner k's
// point goes to screenX[k] and screenY[k], and inFront[k] says whether it lies in front; true
// when every one does. What a new pose takes, so that the per-corner work is a loop, not a call.
bool ProjectTurnedCorners(const uint8_t* corners, int16_t count, int16_t* screenX,
                          int16_t* screenY, bool* inFront);

// Projects the faces as the latest RotateObject turned them and fills every face with all
// corners in front of the viewer into WorkScreen, in table order.
void DrawObject();

// The frame loop's way to the same pictures. TurnObject is RotateObject by angle about all three
// axes; DrawTurnedObject is DrawObject for the pose the last TurnObject made, which the rotation must
// still hold, but each pose's corners are projected only the first time it is drawn at
// the depth and centre of the moment. ForgetPoses, called by LoadObjectModel, drops every kept
// pose and tells apart the places of the model's corners.
void TurnObject(int16_t angle);
void DrawTurnedObject();
void ForgetPoses();
// Lends the pose cache paragraphs units of 16 bytes from spare (AllocateSpare) to keep the
// filled runs of poses in, or none (0); every pose's runs kept so far are forgotten.
void KeepPosesIn(FrameBuffer spare, uint16_t paragraphs);
