// The parts of a main-loop frame, each alone on the headless machine's core: the scroller's
// three steps, a whole screen copy, the banner, the emblem (as the frame loop turns and draws it
// from kept poses, and its rotation, projection and fill alone) and the palette's turn. Each
// is set up as the program sets it up, at main-loop depth and centre.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include "bench/ratio_table.h"
#include "object3d/real/real.h"
#include "palette/palette.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"
#include "text/banner.h"
#include "text/scroller.h"

namespace {

constexpr int Poses = 72;  // one turn of the rotation, 5 degrees a frame
constexpr int16_t MainLoopDepth = -24;

// A screen-sized buffer from the heap, as the program has its own.
struct Screen {
    uint8_t* bytes = static_cast<uint8_t*>(calloc(ScreenBytes, 1));
    ~Screen() { free(bytes); }
};

void SetUpEmblem() {
    BuildAngleTables();
    LoadObjectModel();
    DepthOffset = MainLoopDepth;
    ScreenCentreX = 160;
    ScreenCentreY = 100;
}

int16_t PoseAngle(int pose) { return static_cast<int16_t>(5 * pose); }

void ThreeScrollStepsBench(benchmark::State& state) {
    Screen backdrop;
    BackdropScreen = backdrop.bytes;
    ResetScroller();
    for (auto _ : state)
        ScrollSteps(3);
    state.counters[FramesCounter] = 1;
}

void CopyScreenBench(benchmark::State& state) {
    Screen from, to;
    for (auto _ : state) {
        CopyScreen(from.bytes, to.bytes);
        benchmark::ClobberMemory();
    }
    state.counters[FramesCounter] = 1;
}

// Over one whole bounce, offsets 3 to 150 and back.
void DrawBannerBench(benchmark::State& state) {
    Screen work;
    WorkScreen = work.bytes;
    for (auto _ : state)
        for (int16_t offset = 3; offset <= 150; offset = static_cast<int16_t>(offset + 3))
            DrawBanner(offset);
    state.counters[FramesCounter] = 50;
}

void RotateObjectBench(benchmark::State& state) {
    SetUpEmblem();
    for (auto _ : state) {
        for (int pose = 0; pose < Poses; ++pose) {
            RotateObject(PoseAngle(pose), PoseAngle(pose), PoseAngle(pose));
            benchmark::ClobberMemory();
        }
    }
    state.counters[FramesCounter] = Poses;
}

// The projection and the fill, over the 72 poses of one turn.
void DrawObjectBench(benchmark::State& state) {
    static Real poses[Poses][FaceCount][CornerCount][3];
    SetUpEmblem();
    for (int pose = 0; pose < Poses; ++pose) {
        RotateObject(PoseAngle(pose), PoseAngle(pose), PoseAngle(pose));
        memcpy(poses[pose], RotatedVertices, sizeof RotatedVertices);
    }
    Screen work;
    WorkScreen = work.bytes;
    for (auto _ : state) {
        for (int pose = 0; pose < Poses; ++pose) {
            memcpy(RotatedVertices, poses[pose], sizeof RotatedVertices);
            DrawObject();
        }
    }
    state.counters[FramesCounter] = Poses;
}

// As the frame loop turns and draws the emblem: after the first of the turns every pose is kept.
void TurnAndDrawBench(benchmark::State& state) {
    SetUpEmblem();
    Screen work;
    WorkScreen = work.bytes;
    for (auto _ : state) {
        for (int pose = 0; pose < Poses; ++pose) {
            TurnObject(PoseAngle(pose));
            DrawTurnedObject();
        }
    }
    state.counters[FramesCounter] = Poses;
}

// The fill alone: the faces of the 72 poses projected beforehand.
void FillQuad25FacesBench(benchmark::State& state) {
    static int16_t corners[Poses][FaceCount][CornerCount][2];
    SetUpEmblem();
    for (int pose = 0; pose < Poses; ++pose) {
        RotateObject(PoseAngle(pose), PoseAngle(pose), PoseAngle(pose));
        for (int face = 0; face < FaceCount; ++face)
            for (int corner = 0; corner < CornerCount; ++corner)
                ProjectCorner(RotatedVertices[face][corner], corners[pose][face][corner][0],
                              corners[pose][face][corner][1]);
    }
    Screen work;
    for (auto _ : state) {
        for (int pose = 0; pose < Poses; ++pose) {
            for (int face = 0; face < FaceCount; ++face) {
                const int16_t(*c)[2] = corners[pose][face];
                FillQuad(c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0],
                         c[3][1], work.bytes);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters[FramesCounter] = Poses;
}

void CyclePaletteBench(benchmark::State& state) {
    HeadlessReset();
    SetupPalette();
    for (auto _ : state)
        CyclePalette();
    state.counters[FramesCounter] = 1;
}

}  // namespace

BENCHMARK(ThreeScrollStepsBench)->Name("Part/ThreeScrollSteps")->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyScreenBench)->Name("Part/CopyScreen")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawBannerBench)->Name("Part/DrawBanner")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawObjectBench)->Name("Part/DrawObject")->Unit(benchmark::kMicrosecond);
BENCHMARK(TurnAndDrawBench)->Name("Part/TurnAndDraw")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillQuad25FacesBench)->Name("Part/FillQuad25Faces")->Unit(benchmark::kMicrosecond);
BENCHMARK(RotateObjectBench)->Name("Part/RotateObject")->Unit(benchmark::kMicrosecond);
BENCHMARK(CyclePaletteBench)->Name("Part/CyclePalette")->Unit(benchmark::kMicrosecond);
