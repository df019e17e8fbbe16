// The main-loop frame of the unchanged program on the headless machine, and the floor that
// every frame must pay: two whole-screen copies.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include "bench/ratio_table.h"
#include "driver/intro.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
// Whole periods of the rotation (72 frames) and of the banner's bounce (99): their lcm.
constexpr int FramesPerRound = 792;
constexpr uint8_t EscKey = 27;

// Called for every shown frame. At the first main-loop frame the program's state is all set up
// (screens, palette, picture, angle table, model, scroller, bounce), so the benchmark's frames
// run from here, nested in that frame; then the program goes on to take its Esc and end.
void RunRoundsInFirstMainLoopFrame(const uint8_t*, const uint8_t*, void* context) {
    if (HeadlessFramesShown() != FlyInFrames + 1)
        return;
    // Without recording: the frames shown from here on call no observer.
    HeadlessObserveFrames(nullptr, nullptr);
    benchmark::State& state = *static_cast<benchmark::State*>(context);
    for (auto _ : state)
        for (int frame = 0; frame < FramesPerRound; ++frame)
            MainLoopFrame();
}

void MainLoopFrameBench(benchmark::State& state) {
    HeadlessReset();
    HeadlessTypeKey(1, EscKey);
    HeadlessObserveFrames(RunRoundsInFirstMainLoopFrame, &state);
    const int code = HeadlessRunProgram();
    if (code != 0 || HeadlessFramesShown() <= FlyInFrames + 1) {
        state.SkipWithError("the program did not reach its main loop");
        return;
    }
    state.counters[FramesCounter] = FramesPerRound;
}

// Backdrop to work screen, work screen to the display: the least any way of composing these
// frames can do.
void FloorBench(benchmark::State& state) {
    uint8_t* backdrop = static_cast<uint8_t*>(malloc(ScreenBytes));
    uint8_t* work = static_cast<uint8_t*>(malloc(ScreenBytes));
    uint8_t* display = static_cast<uint8_t*>(malloc(ScreenBytes));
    for (unsigned i = 0; i < ScreenBytes; ++i)
        backdrop[i] = static_cast<uint8_t>(i * 7);
    memset(work, 0, ScreenBytes);
    memset(display, 0, ScreenBytes);
    for (auto _ : state) {
        memcpy(work, backdrop, ScreenBytes);
        benchmark::ClobberMemory();
        memcpy(display, work, ScreenBytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(display[ScreenBytes - 1]);
    free(backdrop);
    free(work);
    free(display);
    state.counters[FramesCounter] = 1;
}

}  // namespace

BENCHMARK(FloorBench)->Name(FloorName)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainLoopFrameBench)->Name("MainLoop/Frame")->Unit(benchmark::kMicrosecond);
