// The window's own cost per shown frame: 64000 palette indices to RGBA through the DAC.
#include <benchmark/benchmark.h>

#include "bench/ratio_table.h"
#include "platform/host/vga.h"
#include "palette/palette.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"

namespace {

void ConvertFrameBench(benchmark::State& state) {
    static uint8_t frame[ScreenBytes];
    static uint32_t pixels[ScreenBytes];
    for (unsigned i = 0; i < ScreenBytes; ++i)
        frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
    HeadlessReset();
    SetupPalette();
    for (auto _ : state) {
        ConvertToRgba(frame, HeadlessDac(), pixels);
        benchmark::ClobberMemory();
    }
    state.counters[FramesCounter] = 1;
}

}  // namespace

BENCHMARK(ConvertFrameBench)->Name("Window/ConvertFrame")->Unit(benchmark::kMicrosecond);
