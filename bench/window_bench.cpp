// The window's own cost per shown frame: 64000 palette indices to RGBA through the DAC, and the
// frame scaled on the CPU into a window's pixels at the default 1280 x 960.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ratio_table.h"
#include "platform/hosted/vga.h"
#include "palette/palette.h"
#include "platform/headless/headless.h"
#include "platform/native/scale.h"
#include "raster/raster.h"

namespace {

// A frame with an edge at nearly every pixel, so that no run of one colour makes it cheap.
void FillFrame(uint8_t* frame) {
    for (unsigned i = 0; i < ScreenBytes; ++i)
        frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
}

void ConvertFrameBench(benchmark::State& state) {
    static uint8_t frame[ScreenBytes];
    static uint32_t pixels[ScreenBytes];
    FillFrame(frame);
    HeadlessReset();
    SetupPalette();
    for (auto _ : state) {
        ConvertToRgba(frame, HeadlessDac(), pixels);
        benchmark::ClobberMemory();
    }
    state.counters[FramesCounter] = 1;
}

// The way the window takes where its renderer draws in software: the DAC's colours, then the
// sharp scaling into the picture's area.
void ScaleFrameBench(benchmark::State& state) {
    static uint8_t frame[ScreenBytes];
    FillFrame(frame);
    HeadlessReset();
    SetupPalette();
    const uint8_t* dac = HeadlessDac();
    std::vector<uint32_t> window(1280 * 960);
    PictureScale scale;
    SetPictureSize(scale, 1280, 960);
    for (auto _ : state) {
        uint32_t colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = static_cast<uint32_t>(EightBit(dac[3 * i])) << 16 |
                         static_cast<uint32_t>(EightBit(dac[3 * i + 1])) << 8 | EightBit(dac[3 * i + 2]);
        DrawScaled(scale, frame, colours, window.data(), 1280);
        benchmark::ClobberMemory();
    }
    state.counters[FramesCounter] = 1;
}

}  // namespace

BENCHMARK(ConvertFrameBench)->Name("Window/ConvertFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleFrameBench)->Name("Window/ScaleFrame")->Unit(benchmark::kMicrosecond);
