// The parts of a main-loop frame on DOS, each run alone over a stretch of BIOS ticks after the
// program's own set-up, so that the frame's cost can be told apart. BENCH.TXT gets one line a
// part, "NAME calls C ticks T counts N", N the same stretch in the timer's own counts; the
// script turns them into cycles a call.
#include "bench/dos/bios_ticks.h"
#include "driver/intro.h"
#include "object3d/object3d.h"
#include "palette/palette.h"
#include "raster/raster.h"
#include "text/banner.h"
#include "text/scroller.h"
#include "bench/dos/result_file.h"
#include "tests/dos/tool.h"

namespace {

constexpr uint32_t PartTicks = 55;  // about 3 seconds a part
// Eight poses spread over the turn, 45 degrees apart, projected at the main loop's depth (the
// program's segment holds no more beside the core's data and the stack).
constexpr int16_t SampledPoses = 8;
// Their corners as offsets from the centre, (160, 100): at this depth the emblem keeps within
// 128 columns and rows of it, and a byte each leaves the program's segment room.
int8_t Corners[SampledPoses][FaceCount][CornerCount * 2];
// The pose (or banner offset) the next call takes; each part starts again from 0.
int16_t Pose;
uint16_t ResultFile;

// Runs part over the stretch and writes its line; first, untimed, warmUp times, so that a part
// which draws the emblem's poses is timed once each has been drawn, as the main loop's are
// after its first turn.
void Measure(const char* name, void (*part)(), int16_t warmUp = 0) {
    Pose = 0;
    for (int16_t i = 0; i < warmUp; ++i)
        part();
    Pose = 0;
    const uint32_t first = NextBiosTick();
    const uint32_t firstCount = TimerCounts();
    uint32_t calls = 0, ticks;
    do {
        part();
        ++calls;
    } while ((ticks = BiosTicks() - first) < PartTicks);
    const uint32_t counts = TimerCounts() - firstCount;
    char line[80];
    char* end = Words(line, name);
    end = Words(end, " calls ");
    end = Decimal(end, calls);
    end = Words(end, " ticks ");
    end = Decimal(end, ticks);
    end = Words(end, " counts ");
    end = Decimal(end, counts);
    end = Words(end, "\r\n");
    WriteFile(ResultFile, line, static_cast<uint16_t>(end - line));
}

int16_t NextPose() {
    Pose = static_cast<int16_t>(Pose >= 71 ? 0 : Pose + 1);
    return static_cast<int16_t>(5 * Pose);
}

void ThreeScrollSteps() {
    ScrollSteps(3);
}
void CopyBackdrop() { CopyScreen(BackdropScreen, WorkScreen); }
void BannerAtNextOffset() {
    Pose = static_cast<int16_t>(Pose >= 49 ? 0 : Pose + 1);
    DrawBanner(static_cast<int16_t>(3 + 3 * Pose));
}
void Rotate() {
    const int16_t angle = NextPose();
    RotateObject(angle, angle, angle);
}
void RotateAndDraw() {
    Rotate();
    DrawObject();
}
// As the frame loop turns and draws: once warmed up every pose is kept.
void TurnAndDraw() {
    TurnObject(NextPose());
    DrawTurnedObject();
}
// The banner and the emblem as a main-loop frame draws them, 72 poses against 50 offsets; and
// the same between the frame's two copies, which cost the difference.
void Compose() {
    const int16_t offset = static_cast<int16_t>(3 + 3 * (Pose % 50));
    TurnAndDraw();
    DrawBanner(offset);
}
// The program's start-up before its first fly-in frame, but for the two blocks, which DOS hands
// out in one call each: the mode, the palette, the picture, the angle table, the model.
void StartUp() {
    SetGraphicsMode();
    SetupPalette();
    LoadPicture();
    BuildAngleTables();
    LoadObjectModel();
    ResetFrameCopies();
}
// The intro from its start with Esc typed ahead: the model, the 38 fly-in frames, the
// scroller's set-up and one main-loop frame, which takes the Esc. Less a main-loop frame, the
// fly-in's cost.
void IntroToFirstFrame() {
    asm volatile("int $0x16" : : "a"(static_cast<uint16_t>(0x0500)), "c"(static_cast<uint16_t>(0x011B)) : "cc");
    RunIntro();
}
// The main loop's first turn: every pose drawn for the first time, and its runs kept.
void FirstTurn() {
    LoadObjectModel();
    for (int16_t frame = 0; frame < 72; ++frame)
        MainLoopFrame();
}
void ComposeAndCopy() {
    RestoreWorkScreen();
    Compose();
    ShowWorkScreen();
}
void FillFaces() {
    Pose = static_cast<int16_t>(Pose >= SampledPoses - 1 ? 0 : Pose + 1);
    for (int16_t face = 0; face < FaceCount; ++face) {
        const int8_t* c = Corners[Pose][face];
        FillQuad(static_cast<int16_t>(160 + c[0]), static_cast<int16_t>(100 + c[1]),
                 static_cast<int16_t>(160 + c[2]), static_cast<int16_t>(100 + c[3]),
                 static_cast<int16_t>(160 + c[4]), static_cast<int16_t>(100 + c[5]),
                 static_cast<int16_t>(160 + c[6]), static_cast<int16_t>(100 + c[7]), WorkScreen);
    }
}

// The model's corners, face * CornerCount + corner, and where they were projected to.
uint8_t EveryCorner[FaceCount * CornerCount];
int16_t ProjectedX[FaceCount * CornerCount], ProjectedY[FaceCount * CornerCount];
bool ProjectedInFront[FaceCount * CornerCount];
// The next pose's rotation and every corner of the model projected: what a new pose costs beside
// its fill, for a hundred corners (the pose cache projects 56).
void ProjectCorners() {
    Rotate();
    ProjectTurnedCorners(EveryCorner, FaceCount * CornerCount, ProjectedX, ProjectedY,
                         ProjectedInFront);
}

void ProjectSampledPoses() {
    for (int16_t pose = 0; pose < SampledPoses; ++pose) {
        const int16_t angle = static_cast<int16_t>(360 / SampledPoses * pose);
        RotateObject(angle, angle, angle);
        for (int16_t face = 0; face < FaceCount; ++face)
            for (int16_t corner = 0; corner < CornerCount; ++corner) {
                int16_t x, y;
                ProjectTurnedCorner(face, corner, x, y);
                Corners[pose][face][2 * corner] = static_cast<int8_t>(x - 160);
                Corners[pose][face][2 * corner + 1] = static_cast<int8_t>(y - 100);
            }
    }
}

}  // namespace

void RunProgram() {
    SetGraphicsMode();
    WorkScreen = AllocateBlock();
    BackdropScreen = AllocateBlock();
    uint16_t granted;
    const FrameBuffer spare = AllocateSpare(13500, granted);
    KeepPosesIn(spare, granted);
    SetupPalette();
    LoadPicture();
    BuildAngleTables();
    LoadObjectModel();
    ResetScroller();
    DepthOffset = -24;
    ScreenCentreX = 160;
    ScreenCentreY = 100;
    ProjectSampledPoses();
    for (int16_t k = 0; k < FaceCount * CornerCount; ++k)
        EveryCorner[k] = static_cast<uint8_t>(k);
    ResultFile = CreateFile("BENCH.TXT");
    UseTimerCounts();
    Measure("ScrollSteps3", ThreeScrollSteps);
    Measure("DrawBanner", BannerAtNextOffset);
    Measure("RotateObject", Rotate);
    Measure("RotateDraw", RotateAndDraw);
    Measure("RotateProject100", ProjectCorners);
    // The pose cache keeps the poses over the turns after the first, as the frame loop does:
    // 24 turns keep them all, for this part and the ones after it.
    Measure("TurnDraw", TurnAndDraw, 24 * 72);
    Measure("FillQuad25", FillFaces);
    Measure("CyclePalette", CyclePalette);
    Measure("Compose", Compose, 72);
    Measure("ComposeCopy", ComposeAndCopy, 72);
    Measure("MainLoopFrame", MainLoopFrame, 72);
    Measure("FirstTurn", FirstTurn);
    Measure("CopyScreen", CopyBackdrop);
    Measure("StartUp", StartUp);
    Measure("IntroToFirstFrame", IntroToFirstFrame);
    UseBiosTimer();
    CloseHandle(ResultFile);
    ReleaseBlock(WorkScreen);
    ReleaseBlock(BackdropScreen);
    KeepPosesIn(spare, 0);
    if (granted > 0)
        ReleaseSpare(spare);
    SetTextMode();
    ExitProgram(0);
}
