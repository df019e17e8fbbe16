// The VGA scans VideoMemory by itself, so a frame copied there needs nothing more.
#include "platform/platform.h"

void ShowFrame(FrameBuffer frame, const RowSpan* spans) {
    MoveSpans(frame, VideoMemory, spans);
}
