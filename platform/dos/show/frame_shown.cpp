// The program's show: the VGA scans VideoMemory by itself, so a frame copied there needs
// nothing more. The DOS test build and the benchmarks bring a show of their own instead.
#include "platform/platform.h"

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansAround(frame, VideoMemory, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
}
