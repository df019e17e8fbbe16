// The display in the page: the in-memory VGA the hosted targets share, shown on a canvas. The
// page reads the frame and the DAC straight out of the module's memory while the program is
// suspended at a shown frame, which is the moment the copy into video memory made.
#include "platform/hosted/vga.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// The shown frame as the canvas takes it: red, green, blue, alpha bytes, a pixel each.
uint32_t CanvasPixels[VgaPixels];

}  // namespace

void SetGraphicsMode() {
    ResetVga();
    PageGraphicsMode();
}

void SetTextMode() { PageTextMode(); }

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    MoveSpansAround(frame, VideoMemory, spans, holes);
    PageFrameShown();
}

PAGE_EXPORT(VideoAddress) const uint8_t* VideoAddress() { return VideoSegment; }
PAGE_EXPORT(DacAddress) const uint8_t* DacAddress() { return Dac; }

// Converts the shown frame through the DAC with the window's rule (six bits widened to eight,
// 63 becoming 255) and returns where the canvas's pixels are. Called by the page once per
// painted frame, which at a display slower than 70 a second is not every shown frame.
PAGE_EXPORT(PaintFrame) const uint32_t* PaintFrame() {
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const uint8_t* entry = &Dac[3 * i];
        // Little-endian memory: the lowest byte is red, as the canvas reads it.
        colours[i] = EightBit(entry[0]) | static_cast<uint32_t>(EightBit(entry[1])) << 8 |
                     static_cast<uint32_t>(EightBit(entry[2])) << 16 | 0xFF000000u;
    }
    for (int i = 0; i < VgaPixels; ++i)
        CanvasPixels[i] = colours[VideoSegment[i]];
    return CanvasPixels;
}
