// The VGA scans VideoMemory by itself, so a frame copied there needs nothing more.
#include "platform/platform.h"

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansAround(frame, VideoMemory, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
}
