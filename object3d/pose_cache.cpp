// The emblem drawn from corners projected once per pose. In the main loop the pose depends only
// on the rotation angle, which runs through 72 values, and the depth and the centre stay put, so
// each pose's corners are projected the first time it is drawn and kept for its next turns.
// Corners at the same place of the model (56 places for the 100 corners) are turned and
// projected by the same arithmetic, so each place is projected once. The faces go to the quad
// filler exactly as from DrawObject (tests/unit/pose_cache_equivalence_test). Where the target
// has memory to spare (KeptFaceRowsPerPose), the runs the filler laid down for a pose are kept
// too, and the pose's next turns store those runs again without filling the faces.
#include "object3d/object3d.h"
#include "raster/raster.h"

namespace {

// One slot for each of the angles 0, 5, ..., 355; any other angle shares one and is told apart
// by its key.
constexpr int16_t PoseSlots = 72;
// The most places the slots hold, those of the emblem's model: the slots fill most of what the
// DOS program's one segment has left. A model with more is drawn by DrawObject.
constexpr int16_t MostPlaces = 56;

// The model's corners by place: each face corner's place, and for each place the first face
// corner there (face * 4 + corner). PlaceCount is 0 before ForgetPoses has told them apart.
uint8_t PlaceOfCorner[FaceCount][CornerCount];
uint8_t FirstCornerAt[FaceCount * CornerCount];
int16_t PlaceCount;

// A pose's projected places, and what they were projected for.
struct Pose {
    bool kept;
    int16_t angle, depth, centreX, centreY;
    // Bit f set when every corner of face f is in front of the viewer.
    uint32_t facesInFront;
    int16_t x[MostPlaces], y[MostPlaces];
    // Whether the runs the faces were filled with all fitted in the pose's kept rows, and how
    // many there are.
    bool rowsKept;
    uint16_t rowCount;
};
Pose Poses[PoseSlots];
// Each slot's kept runs, in the order the filler laid them down; a single unused entry where
// the target keeps none.
FilledRow KeptRows[KeptFaceRowsPerPose > 0 ? PoseSlots : 1][KeptFaceRowsPerPose + 1];
// The angle of the last TurnObject, or -1 before it.
int16_t TurnedAngle = -1;

// The model's whole numbers, which every rotation turns alike wherever they are the same.
bool SamePlace(const int16_t* a, const int16_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

void TellPlacesApart() {
    PlaceCount = 0;
    for (int16_t face = 0; face < FaceCount; ++face)
        for (int16_t corner = 0; corner < CornerCount; ++corner) {
            const int16_t* here = ModelVertices[face][corner];
            int16_t place = 0;
            for (; place < PlaceCount; ++place) {
                const uint8_t first = FirstCornerAt[place];
                if (SamePlace(here, ModelVertices[first >> 2][first & 3]))
                    break;
            }
            if (place == PlaceCount) {
                if (PlaceCount == MostPlaces) {
                    PlaceCount = MostPlaces + 1;
                    return;
                }
                FirstCornerAt[PlaceCount++] = static_cast<uint8_t>(face * CornerCount + corner);
            }
            PlaceOfCorner[face][corner] = static_cast<uint8_t>(place);
        }
}

// Projects every place of the pose the latest rotation made, and notes which faces are in front.
void Project(Pose& pose) {
    pose.facesInFront = 0;
    uint32_t placesInFront[(MostPlaces + 31) / 32] = {};
    for (int16_t place = 0; place < PlaceCount; ++place) {
        const uint8_t first = FirstCornerAt[place];
        if (ProjectTurnedCorner(first >> 2, first & 3, pose.x[place], pose.y[place]))
            placesInFront[place / 32] |= 1u << (place % 32);
    }
    for (int16_t face = 0; face < FaceCount; ++face) {
        bool inFront = true;
        for (int16_t corner = 0; corner < CornerCount; ++corner) {
            const int16_t place = PlaceOfCorner[face][corner];
            inFront = inFront && (placesInFront[place / 32] >> (place % 32) & 1);
        }
        if (inFront)
            pose.facesInFront |= 1u << face;
    }
}

void FillFaces(const Pose& pose) {
    for (int16_t face = 0; face < FaceCount; ++face) {
        if (!(pose.facesInFront >> face & 1))
            continue;
        const uint8_t* p = PlaceOfCorner[face];
        FillQuad(pose.x[p[0]], pose.y[p[0]], pose.x[p[1]], pose.y[p[1]], pose.x[p[2]],
                 pose.y[p[2]], pose.x[p[3]], pose.y[p[3]], WorkScreen);
    }
}

// The runs as the filler laid them down, in the same order, and the same spans widened.
void LayRowsAgain(const FilledRow* rows, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        const FilledRow& row = rows[i];
        StoreRun(WorkScreen, row.offset, row.colour, row.count);
        const int16_t x = static_cast<int16_t>(row.offset - RowOffset(row.y));
        WidenSpan(DrawnSpans[row.y], x, static_cast<int16_t>(x + row.count));
    }
}

}  // namespace

void ForgetPoses() {
    for (Pose& pose : Poses)
        pose.kept = false;
    TurnedAngle = -1;
    TellPlacesApart();
}

void TurnObject(int16_t angle) {
    RotateObject(angle, angle, angle);
    TurnedAngle = angle;
}

void DrawTurnedObject() {
    if (TurnedAngle < 0 || PlaceCount == 0 || PlaceCount > MostPlaces) {
        DrawObject();
        return;
    }
    const int16_t slot = static_cast<int16_t>((TurnedAngle / 5) % PoseSlots);
    Pose& pose = Poses[slot];
    if (pose.kept && pose.angle == TurnedAngle && pose.depth == DepthOffset &&
        pose.centreX == ScreenCentreX && pose.centreY == ScreenCentreY) {
        if (pose.rowsKept)
            LayRowsAgain(KeptRows[slot], pose.rowCount);
        else
            FillFaces(pose);
        return;
    }
    Project(pose);
    pose.kept = true;
    pose.angle = TurnedAngle;
    pose.depth = DepthOffset;
    pose.centreX = ScreenCentreX;
    pose.centreY = ScreenCentreY;
    pose.rowsKept = false;
    if (KeptFaceRowsPerPose == 0) {
        FillFaces(pose);
        return;
    }
    FilledRowLog = KeptRows[slot];
    FilledRowRoom = KeptFaceRowsPerPose;
    FilledRowCount = 0;
    FillFaces(pose);
    FilledRowLog = nullptr;
    pose.rowsKept = FilledRowCount <= KeptFaceRowsPerPose;
    pose.rowCount = FilledRowCount;
}
