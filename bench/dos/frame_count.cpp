// The bench build's ShowFrame: the unchanged program counts the frames it shows over a stretch
// of BIOS ticks from its first main-loop frame, leaves the count in BENCH.TXT and then types
// Esc through the BIOS, so that the next frame's keyboard poll ends the program the normal way.
#include "bench/dos/bios_ticks.h"
#include "bench/dos/result_file.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint16_t EscKeystroke = 0x011B;

uint32_t FramesShown;
// The tick on which the stretch began, once the main loop has started.
uint32_t FirstTick;
// Set once the count is written; the frames after it are not counted.
bool Done;

void TypeEsc() {
    asm volatile("int $0x16" : : "a"(static_cast<uint16_t>(0x0500)), "c"(EscKeystroke) : "cc");
}

}  // namespace

void ShowFrame(FrameBuffer frame, const RowSpan* spans) {
    MoveSpans(frame, VideoMemory, spans);
    ++FramesShown;
    if (Done || FramesShown < FlyInFrames + 1)
        return;
    if (FramesShown == FlyInFrames + 1) {
        FirstTick = NextBiosTick();
        return;
    }
    const uint32_t ticks = BiosTicks() - FirstTick;
    if (ticks < MeasuredTicks)
        return;
    // The frames shown after the first main-loop frame, up to this one.
    WriteBenchResult(FramesShown - (FlyInFrames + 1), ticks);
    Done = true;
    TypeEsc();
}
