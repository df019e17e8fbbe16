// The floor on DOS: nothing but the two whole-screen copies of every frame, backdrop to work
// screen and work screen to the VGA, with the platform's own copy, counted over the same
// stretch of BIOS ticks as the intro's frames.
#include "bench/dos/bios_ticks.h"
#include "bench/dos/result_file.h"
#include "platform/platform.h"

void RunProgram() {
    SetGraphicsMode();
    const FrameBuffer work = AllocateBlock();
    const FrameBuffer backdrop = AllocateBlock();
    const uint32_t first = NextBiosTick();
    uint32_t copies = 0;
    uint32_t ticks;
    do {
        MoveWords(backdrop, work, 32000);
        MoveWords(work, VideoMemory, 32000);
        ++copies;
    } while ((ticks = BiosTicks() - first) < MeasuredTicks);
    ReleaseBlock(work);
    ReleaseBlock(backdrop);
    SetTextMode();
    WriteBenchResult(copies, ticks);
    ExitProgram(0);
}
