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
// keeps the holes its show may leave out after the pose kept before it (object3d/pose_holes).
// Keeping a pose costs a frame more than filling it, so a pose is kept only once the frames
// since the last keeping have saved what that costs: no second of the run is slower than it is
// without spare memory, and the poses are kept over the first few turns.
#include "object3d/object3d.h"
#include "object3d/pose_holes.h"
#include "raster/raster.h"
#include "raster/show_holes.h"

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

// A pose's projected places, and what they were projected for; none while projected is false.
// The fields by size, so that the slots, most of the DOS program's data, have no gaps.
struct Pose {
    // Bit f set when every corner of face f is in front of the viewer.
    uint32_t facesInFront;
    int16_t angle, depth, centreX, centreY;
    int16_t x[MostPlaces], y[MostPlaces];
    // Whether the runs the faces were filled with are kept, where in the spare memory, how
    // many, and the rows they widen: rowCount spans from row topRow, stored after the runs.
    FrameBuffer runs;
    uint16_t runCount;
    // The angle of the pose drawn just before this one when it was kept.
    int16_t keptAfter;
    // Its free columns, kept after the spans, for the pairs free says; they are its holes
    // (holesKept) once the pose drawn before it, at angle holesAfter, is kept too.
    int16_t holesAfter;
    FreePairs free;
    uint8_t topRow, rowCount;
    bool projected, runsKept, holesKept;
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
// The angle of the last pose drawn.
int16_t DrawnAngle;
// The most runs one pose may keep: with their spans they stay within one segment.
constexpr uint16_t MostKeptRuns = 16000;
// What a frame's emblem costs beside a budget of 47750 of the DOS program's cycles a frame, in
// hundreds: about what a frame of the slowest second without spare memory costs at a
// 386DX-33's speed (47100, that second holding the first turn and the second turn's start),
// less than at DOSBox's default (49300, all first-turn frames); measured as the most that keeps
// every second with spare memory at least as fast as with none at both speeds. A frame that
// lays a kept pose (29700 in all) saves LaidSaving, one that fills a pose projected before
// (45000) FilledSaving, and one that keeps a pose's runs as it fills them (72000) costs
// KeepingCost. KeepCredit is what the frames since the last keeping have saved, at most one
// keeping's cost; it starts 100 fills short, so that the seconds that hold most of the frame
// loop's first turn hold no keeping (80 fills short, a second of keepings at a 386DX-33's speed
// is slower than the first turn's without spare memory). The figures hold on every target, so
// that every target keeps the same poses on the same frames, though only the DOS program's
// speed needs them.
constexpr int16_t LaidSaving = 180, FilledSaving = 27, KeepingCost = 242;
constexpr int16_t FirstCredit = -100 * FilledSaving;
int16_t KeepCredit;
// Set when a pose found the spare memory too short for it: the poses are much alike, so no
// other is tried.
bool SpareFull;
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

// Projects every place of the pose the latest rotation made, and notes which faces are in front:
// all of them when every place is, as in every pose of the intro. A flag a place, not a bit: the
// 16-bit DOS build tests a byte in one instruction, a bit of a 32-bit word in a shift and a
// division each.
void Project(Pose& pose) {
    bool placeInFront[MostPlaces];
    if (ProjectTurnedCorners(FirstCornerAt, PlaceCount, pose.x, pose.y, placeInFront)) {
        pose.facesInFront = (uint32_t{1} << FaceCount) - 1;
        return;
    }
    uint32_t facesInFront = 0, face = 1;
    for (const uint8_t* p : PlaceOfCorner) {
        if (placeInFront[p[0]] && placeInFront[p[1]] && placeInFront[p[2]] && placeInFront[p[3]])
            facesInFront |= face;
        face <<= 1;
    }
    pose.facesInFront = facesInFront;
}

void FillFace(const Pose& pose, int16_t face) {
    const uint8_t* p = PlaceOfCorner[face];
    FillQuad(pose.x[p[0]], pose.y[p[0]], pose.x[p[1]], pose.y[p[1]], pose.x[p[2]], pose.y[p[2]],
             pose.x[p[3]], pose.y[p[3]], WorkScreen);
}

// The faces in front, in order: as many as it takes by the target's own loop (FillPlacedQuads),
// the one it leaves by FillQuad, and so on. The faces left only lose their lowest, so the search
// for the next goes on from the last.
void FillFaces(const Pose& pose) {
    uint32_t left = pose.facesInFront;
    int16_t face = 0;
    while ((left = FillPlacedQuads(pose.x, pose.y, PlaceOfCorner[0], left, WorkScreen,
                                   DrawnSpans)) != 0) {
        while (!(left >> face & 1))
            ++face;
        FillFace(pose, face);
        left &= left - 1;
    }
}

// The slot of the pose at angle, when it is projected for the current depth and centre.
Pose* PoseAt(int16_t angle) {
    if (angle < 0)
        return nullptr;
    Pose& pose = Poses[(angle / 5) % PoseSlots];
    if (pose.projected && pose.angle == angle && pose.depth == DepthOffset &&
        pose.centreX == ScreenCentreX && pose.centreY == ScreenCentreY)
        return &pose;
    return nullptr;
}

// Where a kept pose's free columns or holes are, after its spans.
uint16_t FreeAt(const Pose& pose) {
    return static_cast<uint16_t>(4 * (pose.runCount + pose.rowCount));
}

void LoadFree(const Pose& pose, PairHole* columns) {
    LoadBytes(pose.runs, FreeAt(pose), reinterpret_cast<uint8_t*>(columns),
              static_cast<uint16_t>(2 * pose.free.count));
}

// The rows first .. last of a face just filled with DrawnSpans on faceSpans, the first of the
// tables of FillAndKeepRuns: kept (KeepFaceRuns) as far as there is room left for a run a row,
// and then, when the room runs out before the rows do, the rest only widen the hull, and a row
// that holds columns makes fits false. Returns the count of runs kept so far.
uint16_t KeepRows(FrameBuffer store, uint16_t count, uint16_t room, RowSpan* faceSpans,
                  int16_t first, int16_t last, bool& fits) {
    for (int16_t y = first; y <= last;) {
        const uint16_t rowsLeft = static_cast<uint16_t>(last - y + 1);
        const uint16_t rows = room - count < rowsLeft ? room - count : rowsLeft;
        if (rows == 0) {
            for (; y <= last; ++y) {
                RowSpan& span = faceSpans[y];
                if (span.right > span.left) {
                    WidenSpan(faceSpans[FrameRows + y], span.left, span.right);
                    fits = false;
                }
                span = {ScreenWidth, 0};
            }
            break;
        }
        count = KeepFaceRuns(store, count, faceSpans + y, RowOffset(y), rows, FirstStripeColour,
                             static_cast<uint8_t>(y - first), fits);
        y = static_cast<int16_t>(y + rows);
    }
    return count;
}

// Fills the pose's faces and keeps the runs in the spare memory, with the spans they widen and
// the pose's free columns (into own), when they fit; when they do not, the pose is drawn just
// the same and keeps nothing. Each face is filled with DrawnSpans on a table of its own, whose
// spans are then exactly the face's runs (the filler fills on a row what it widens its span
// by), in the stripe's colours from the first row the filler visits: so the filler runs as fast
// as ever, and the runs are taken from the table in one pass (KeepFaceRuns) that leaves it
// empty again, narrows each row's free run by the face's span and widens the pose's hull. The
// three tables lie one after the other, so that the DOS program's loop reaches all three through
// one register; they are wanted only here, and the DOS program's one segment has little room
// left but for its stack, so they live there.
bool FillAndKeepRuns(Pose& pose, PairHole* own) {
    RowSpan tables[3][FrameRows];
    RowSpan* const faceSpans = tables[0];
    RowSpan* const poseSpans = tables[1];
    RowSpan* const free = tables[2];
    FillSpans(faceSpans, 3 * FrameRows, {ScreenWidth, 0});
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
        // The rows the face was filled on: as the target's own routine tells them, or from
        // the corners, clipped to the screen, for FillQuad.
        int16_t top, bottom;
        if (FillPlacedQuads(pose.x, pose.y, PlaceOfCorner[face], 1, WorkScreen, DrawnSpans) ==
            0) {
            top = QuadFirstRow;
            bottom = QuadLastRow;
        } else {
            FillFace(pose, face);
            const uint8_t* p = PlaceOfCorner[face];
            top = bottom = pose.y[p[0]];
            for (int16_t corner = 1; corner < CornerCount; ++corner) {
                const int16_t y = pose.y[p[corner]];
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
            top = top < 0 ? 0 : top;
            bottom = bottom > ScreenHeight - 1 ? ScreenHeight - 1 : bottom;
        }
        count = KeepRows(store, count, room, faceSpans, top, bottom, fits);
    }
    DrawnSpans = drawn;
    // The pose's rows, from the first to the last that hold columns; the empty ones between
    // them widen nothing.
    int16_t top = 0, bottom = FrameRows - 1;
    while (top < FrameRows && poseSpans[top].right <= poseSpans[top].left)
        ++top;
    if (top == FrameRows)
        top = 0, bottom = -1;
    while (bottom >= top && poseSpans[bottom].right <= poseSpans[bottom].left)
        --bottom;
    const FreePairs pairs = NoteOwnFree(free, poseSpans, top, bottom, own);
    const uint16_t rows = static_cast<uint16_t>(bottom - top + 1);  // at most the 200 rows
    // Short of room, no other pose is tried; a pose with a run too long to keep keeps nothing.
    const bool roomy = count < room && 4u * (count + rows) + 2u * pairs.count <= 16u * left;
    if (!fits || !roomy) {
        for (int16_t y = top; y <= bottom; ++y)
            WidenSpan(DrawnSpans[y], poseSpans[y].left, poseSpans[y].right);
        SpareFull = !roomy;
        return false;
    }
    // The spans kept widen the frame's as a kept pose's do when it is laid again.
    StoreBytes(store, static_cast<uint16_t>(4 * count),
               reinterpret_cast<const uint8_t*>(&poseSpans[top]), static_cast<uint16_t>(4 * rows));
    WidenFromKept(store, static_cast<uint16_t>(4 * count), DrawnSpans + top, rows);
    pose.runs = store;
    pose.runCount = count;
    pose.topRow = static_cast<uint8_t>(top);
    pose.rowCount = static_cast<uint8_t>(rows);
    pose.free = pairs;
    return true;
}

// Fills the pose's faces and keeps its runs and free columns (FillAndKeepRuns). Its free
// columns become its holes when the pose drawn before it, at lastAngle, is kept already; and
// the pose kept already that was drawn after it gets its holes from them. So each pose's free
// columns are its own until the pose before it is kept, and then its holes. A pose kept between
// two kept ones takes the holes of the one before it, which hold only columns it too leaves free:
// so a hole never holds a column that either of the two poses shown one after the other draws.
void FillAndKeep(Pose& pose, int16_t lastAngle) {
    PairHole own[FramePairs], other[FramePairs];
    if (!FillAndKeepRuns(pose, own))
        return;
    pose.keptAfter = lastAngle;
    pose.holesKept = false;
    const int16_t angle = pose.angle;
    for (Pose& next : Poses)
        if (next.keptAfter == angle && next.runsKept && !next.holesKept &&
            &next == PoseAt(next.angle)) {
            LoadFree(next, other);
            NarrowToHoles(next.free, other, pose.free, own);
            StoreBytes(next.runs, FreeAt(next), reinterpret_cast<const uint8_t*>(other),
                       static_cast<uint16_t>(2 * next.free.count));
            next.holesKept = true;
            next.holesAfter = pose.angle;
        }
    const Pose* const last = PoseAt(lastAngle);
    if (last && last->runsKept) {
        LoadFree(*last, other);
        NarrowToHoles(pose.free, own, last->free, other);
        pose.holesKept = true;
        pose.holesAfter = lastAngle;
    }
    const uint16_t bytes = static_cast<uint16_t>(2 * pose.free.count);
    StoreBytes(pose.runs, FreeAt(pose), reinterpret_cast<const uint8_t*>(own), bytes);
    pose.runsKept = true;
    SpareUsed = static_cast<uint16_t>(SpareUsed + (FreeAt(pose) + bytes + 15u) / 16);
}

// The runs as the filler laid them down, in the same order, and the same spans widened; the
// holes too when the pose stands still and the pose drawn before, at lastAngle, is the one they
// were kept after.
void LayRunsAgain(const Pose& pose, bool standsStill, int16_t lastAngle) {
    if (standsStill && pose.holesKept && lastAngle == pose.holesAfter && pose.free.count > 0) {
        LoadFree(pose, DrawnHoles + pose.free.first);
        NoteHoles(pose.free.first, pose.free.count);
    }
    LayKeptRuns(pose.runs, pose.runCount, WorkScreen);
    WidenFromKept(pose.runs, static_cast<uint16_t>(4 * pose.runCount), DrawnSpans + pose.topRow,
                  pose.rowCount);
}

void Save(int16_t saving) {
    KeepCredit = static_cast<int16_t>(KeepCredit + saving);
    if (KeepCredit > KeepingCost)
        KeepCredit = KeepingCost;
}

// Fills the pose's faces, and keeps its runs when it stands still and the frames since the last
// keeping have saved what that costs.
void FillOrKeep(Pose& pose, bool standsStill, int16_t lastAngle) {
    if (standsStill && !SpareFull && SpareParagraphs > SpareUsed && KeepCredit >= KeepingCost) {
        KeepCredit = static_cast<int16_t>(KeepCredit - KeepingCost);
        FillAndKeep(pose, lastAngle);
        return;
    }
    FillFaces(pose);
}

void ForgetKept() {
    SpareUsed = 0;
    SpareFull = false;
    KeepCredit = FirstCredit;
    for (Pose& pose : Poses)
        pose.runsKept = false;
}

}  // namespace

void KeepPosesIn(FrameBuffer spare, uint16_t paragraphs) {
    Spare = spare;
    SpareParagraphs = paragraphs;
    ForgetKept();
}

void ForgetPoses() {
    for (Pose& pose : Poses)
        pose.projected = false;
    TurnedAngle = -1;
    ForgetKept();
    Drawn = false;
    TellPlacesApart();
}

void TurnObject(int16_t angle) {
    RotateObject(angle, angle, angle);
    TurnedAngle = angle;
}

void DrawTurnedObject() {
    if (TurnedAngle < 0 || PlaceCount == 0 || PlaceCount > MostPlaces) {
        Drawn = false;
        DrawObject();
        return;
    }
    // The pose stands still when it is drawn at the depth and centre of the pose drawn before.
    const bool standsStill = Drawn && DrawnDepth == DepthOffset &&
                             DrawnCentreX == ScreenCentreX && DrawnCentreY == ScreenCentreY;
    Drawn = true;
    DrawnDepth = DepthOffset;
    DrawnCentreX = ScreenCentreX;
    DrawnCentreY = ScreenCentreY;
    const int16_t lastAngle = DrawnAngle;
    DrawnAngle = TurnedAngle;
    if (Pose* const projected = PoseAt(TurnedAngle)) {
        Pose& pose = *projected;
        if (pose.runsKept) {
            LayRunsAgain(pose, standsStill, lastAngle);
            Save(LaidSaving);
        } else {
            FillOrKeep(pose, standsStill, lastAngle);
            Save(FilledSaving);
        }
        return;
    }
    Pose& pose = Poses[(TurnedAngle / 5) % PoseSlots];
    Project(pose);
    pose.projected = true;
    pose.angle = TurnedAngle;
    pose.depth = DepthOffset;
    pose.centreX = ScreenCentreX;
    pose.centreY = ScreenCentreY;
    pose.runsKept = false;
    FillOrKeep(pose, standsStill, lastAngle);
}
