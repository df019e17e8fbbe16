// The emblem drawn from corners projected once per pose. In the main loop the pose depends only
// on the rotation angle, which runs through 72 values, and the depth and the centre stay put, so
// each pose's corners are projected the first time it is drawn and kept for its next turns.
// Corners at the same place of the model (56 places for the 100 corners) are turned and
// projected by the same arithmetic, so each place is projected once. The faces go to the quad
// filler exactly as from DrawObject (tests/unit/pose_cache_equivalence_test). Where the machine
// lends memory to spare (KeepPosesIn), the runs the filler laid down for a pose are kept there
// too, and the pose's next turns lay those runs again without filling the faces: only for a
// pose drawn at the depth and centre of the one before, as the frame loop's poses are, so that
// the fly-in, which draws each of its poses once, takes none of the room. With the runs a pose
// keeps the holes its show may leave out after the pose kept before it (the frame loop draws
// the poses in the same order every turn): on each row the columns neither pose draws into.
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
    // Whether the runs the faces were filled with are kept, where in the spare memory, how
    // many, and the rows they widen: rowCount spans from row topRow, stored after the runs.
    bool rowsKept;
    FrameBuffer runs;
    uint16_t runCount;
    uint8_t topRow, rowCount;
    // The holes kept after the spans: holePairs of them from pair firstPair (none when 0), which
    // hold when the pose drawn just before is the one at angle holesAfter.
    uint8_t firstPair, holePairs;
    int16_t holesAfter;
};
Pose Poses[PoseSlots];
// The angle of the last TurnObject, or -1 before it.
int16_t TurnedAngle = -1;
// The memory lent for kept runs, its size and how much of it the kept poses fill, in
// paragraphs of 16 bytes; poses take it in turn and give it back only all at once.
FrameBuffer Spare;
uint16_t SpareParagraphs, SpareUsed;
// The depth and centre of the last pose drawn, and whether there was one.
bool Drawn;
int16_t DrawnDepth, DrawnCentreX, DrawnCentreY;
// The angle of the last pose drawn, and whether it was drawn as the one before it was.
int16_t DrawnAngle;
bool WasSteady;
// The most runs one pose may keep: with their spans they stay within one segment.
constexpr uint16_t MostKeptRuns = 16000;
// For each row, the columns (halved, as in a hole) that the last pose kept leaves free, the
// whole row where it draws nothing, when that pose is the one at angle FreeAngle; -1 when none.
PairHole FreeColumns[FrameRows];
int16_t FreeAngle = -1;
// A hole narrower than this many halved columns is not kept: its split costs more than it saves.
constexpr uint8_t LeastHole = 4;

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

int16_t Width(const RowSpan& span) {
    return static_cast<int16_t>(span.right - span.left);
}

// free becomes the widest run of columns that it or hull left out and that left .. right - 1
// does not take: so it never holds a column any run so far takes, and stays within their hull.
void NarrowFree(RowSpan& free, const RowSpan& hull, int16_t left, int16_t right) {
    if (hull.right <= hull.left)
        return;
    RowSpan kept = free;
    if (free.right > free.left && right > free.left && left < free.right) {
        const RowSpan before = {free.left, left}, after = {right, free.right};
        kept = Width(before) >= Width(after) ? before : after;
    }
    RowSpan beside = {ScreenWidth, 0};
    if (right < hull.left)
        beside = {right, hull.left};
    else if (left > hull.right)
        beside = {hull.right, left};
    free = Width(beside) > Width(kept) ? beside : kept;
}

uint8_t Least(uint8_t a, uint8_t b) { return a < b ? a : b; }
uint8_t Greatest(uint8_t a, uint8_t b) { return a > b ? a : b; }

// The pose's free columns, from each row's free run (free) and hull, halved inwards, into
// FreeColumns; and, where FreeColumns held the pose drawn before it, the holes of pairs
// firstPair .. firstPair + count - 1 that both leave free into holes.
void NoteFreeColumns(const RowSpan* free, const RowSpan* hull, bool after, PairHole* holes,
                     int16_t firstPair, int16_t count) {
    for (int16_t k = 0; k < count; ++k) {
        PairHole hole = {0, 255};
        for (int16_t y = static_cast<int16_t>(2 * (firstPair + k)), row = 0; row < 2; ++row, ++y) {
            PairHole own = {0, ScreenWidth / 2};
            if (hull[y].right > hull[y].left)
                own = free[y].right > free[y].left
                          ? PairHole{static_cast<uint8_t>((free[y].left + 1) / 2),
                                     static_cast<uint8_t>(free[y].right / 2)}
                          : PairHole{0, 0};
            const PairHole before = FreeColumns[y];
            FreeColumns[y] = own;
            hole = {Greatest(hole.left, Greatest(own.left, before.left)),
                    Least(hole.right, Least(own.right, before.right))};
        }
        holes[k] = after && hole.right >= hole.left + LeastHole ? hole : PairHole{0, 0};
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

// Fills the pose's faces and keeps the runs in the spare memory, with the spans they widen,
// when they fit; when they do not, the pose is drawn just the same and keeps nothing. Each face
// is filled with DrawnSpans on a table of its own, whose spans are then exactly the face's runs
// (the filler fills on a row what it widens its span by), in the stripe's colours from the first
// row the filler visits: so the filler runs as fast as ever, and the runs are taken from the
// table in one pass (KeepFaceRuns) that leaves it empty again. The tables are wanted only here,
// and the DOS program's one segment has little room left but for its stack, so they live there.
void FillAndKeep(Pose& pose, bool settled, bool after, int16_t before) {
    RowSpan faceSpans[FrameRows], poseSpans[FrameRows], free[FrameRows];
    for (int16_t y = 0; y < FrameRows; ++y)
        faceSpans[y] = poseSpans[y] = free[y] = {ScreenWidth, 0};
    const uint16_t left = static_cast<uint16_t>(SpareParagraphs - SpareUsed);
    const uint16_t room = static_cast<uint16_t>(left < MostKeptRuns / 4 ? left * 4 : MostKeptRuns);
    const FrameBuffer store = SpareAt(Spare, SpareUsed);
    uint16_t count = 0;
    bool fits = true;
    RowSpan* const drawn = DrawnSpans;
    DrawnSpans = faceSpans;
    for (int16_t face = 0; face < FaceCount; ++face) {
        if (!(pose.facesInFront >> face & 1))
            continue;
        const uint8_t* p = PlaceOfCorner[face];
        FillQuad(pose.x[p[0]], pose.y[p[0]], pose.x[p[1]], pose.y[p[1]], pose.x[p[2]],
                 pose.y[p[2]], pose.x[p[3]], pose.y[p[3]], WorkScreen);
        int16_t top = pose.y[p[0]], bottom = top;
        for (int16_t corner = 1; corner < CornerCount; ++corner) {
            const int16_t y = pose.y[p[corner]];
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
        const int16_t first = top < 0 ? 0 : top;
        const int16_t last = bottom > ScreenHeight - 1 ? ScreenHeight - 1 : bottom;
        for (int16_t y = first; settled && y <= last; ++y)
            if (faceSpans[y].right > faceSpans[y].left)
                NarrowFree(free[y], poseSpans[y], faceSpans[y].left, faceSpans[y].right);
        if (first <= last)
            count = KeepFaceRuns(store, count, room, faceSpans + first, poseSpans + first,
                                 RowOffset(first), static_cast<uint16_t>(last - first + 1),
                                 FirstStripeColour, FirstStripeColour, fits);
    }
    DrawnSpans = drawn;
    int16_t top = 0, bottom = -1;
    for (int16_t y = 0; y < FrameRows; ++y)
        if (poseSpans[y].right > poseSpans[y].left) {
            WidenSpan(DrawnSpans[y], poseSpans[y].left, poseSpans[y].right);
            if (bottom < 0)
                top = y;
            bottom = y;
        }
    // Every row is noted free, the pose's own, for the pose after it, even when it keeps nothing.
    const int16_t firstPair = static_cast<int16_t>(top / 2);
    const int16_t pairs = bottom < 0 ? 0 : static_cast<int16_t>(bottom / 2 - firstPair + 1);
    PairHole holes[FramePairs];
    if (settled) {
        NoteFreeColumns(free, poseSpans, after, holes, firstPair, pairs);
        for (int16_t y = 0; y < FrameRows; ++y)
            if (y < 2 * firstPair || y >= 2 * (firstPair + pairs))
                FreeColumns[y] = {0, ScreenWidth / 2};
        FreeAngle = TurnedAngle;
    }
    const uint16_t rows = static_cast<uint16_t>(bottom - top + 1);  // at most the 200 rows
    const uint16_t holeBytes = settled && after ? static_cast<uint16_t>(2 * pairs) : 0;
    const uint32_t bytes = 4u * (count + rows) + holeBytes;
    if (!fits || bytes > 16u * left)
        return;
    StoreBytes(store, static_cast<uint16_t>(4 * count),
               reinterpret_cast<const uint8_t*>(&poseSpans[top]), static_cast<uint16_t>(4 * rows));
    StoreBytes(store, static_cast<uint16_t>(4 * (count + rows)),
               reinterpret_cast<const uint8_t*>(holes), holeBytes);
    pose.firstPair = static_cast<uint8_t>(firstPair);
    pose.holePairs = static_cast<uint8_t>(holeBytes / 2);
    pose.holesAfter = before;
    pose.rowsKept = true;
    pose.runs = store;
    pose.runCount = count;
    pose.topRow = static_cast<uint8_t>(top);
    pose.rowCount = static_cast<uint8_t>(rows);
    SpareUsed = static_cast<uint16_t>(SpareUsed + (bytes + 15) / 16);
}

// The runs as the filler laid them down, in the same order, and the same spans widened; the
// holes too when the pose drawn before is the one they were kept after.
void LayRunsAgain(const Pose& pose, bool steady, int16_t before) {
    if (steady && before == pose.holesAfter && pose.holePairs > 0) {
        LoadBytes(pose.runs, static_cast<uint16_t>(4 * (pose.runCount + pose.rowCount)),
                  reinterpret_cast<uint8_t*>(DrawnHoles + pose.firstPair),
                  static_cast<uint16_t>(2 * pose.holePairs));
        NoteHoles(pose.firstPair, pose.holePairs);
    }
    LayKeptRuns(pose.runs, pose.runCount, WorkScreen);
    WidenFromKept(pose.runs, static_cast<uint16_t>(4 * pose.runCount), DrawnSpans + pose.topRow,
                  pose.rowCount);
}

}  // namespace

void KeepPosesIn(FrameBuffer spare, uint16_t paragraphs) {
    Spare = spare;
    SpareParagraphs = paragraphs;
    SpareUsed = 0;
    FreeAngle = -1;
    for (Pose& pose : Poses)
        pose.rowsKept = false;
}

void ForgetPoses() {
    for (Pose& pose : Poses)
        pose.kept = false;
    TurnedAngle = -1;
    SpareUsed = 0;
    FreeAngle = -1;
    Drawn = WasSteady = false;
    TellPlacesApart();
}

void TurnObject(int16_t angle) {
    RotateObject(angle, angle, angle);
    TurnedAngle = angle;
}

void DrawTurnedObject() {
    if (TurnedAngle < 0 || PlaceCount == 0 || PlaceCount > MostPlaces) {
        FreeAngle = -1;
        Drawn = WasSteady = false;
        DrawObject();
        return;
    }
    const bool steady = Drawn && DrawnDepth == DepthOffset && DrawnCentreX == ScreenCentreX &&
                        DrawnCentreY == ScreenCentreY;
    // The free columns are worked out from the second steady frame on: the frame loop's first
    // frame, which follows the fly-in's last, then costs no more than it did without them.
    const bool settled = steady && WasSteady;
    WasSteady = steady;
    Drawn = true;
    DrawnDepth = DepthOffset;
    DrawnCentreX = ScreenCentreX;
    DrawnCentreY = ScreenCentreY;
    // The free columns hold only for the pose the call before kept.
    const int16_t before = DrawnAngle;
    const bool after = steady && FreeAngle >= 0 && FreeAngle == before;
    DrawnAngle = TurnedAngle;
    FreeAngle = -1;
    const int16_t slot = static_cast<int16_t>((TurnedAngle / 5) % PoseSlots);
    Pose& pose = Poses[slot];
    if (pose.kept && pose.angle == TurnedAngle && pose.depth == DepthOffset &&
        pose.centreX == ScreenCentreX && pose.centreY == ScreenCentreY) {
        if (pose.rowsKept)
            LayRunsAgain(pose, steady, before);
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
    if (steady && SpareParagraphs > SpareUsed)
        FillAndKeep(pose, settled, after, before);
    else
        FillFaces(pose);
}
