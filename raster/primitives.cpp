// The four frame-buffer primitives, over the target's raw memory operations.
#include "raster/raster.h"

FrameBuffer WorkScreen;
FrameBuffer BackdropScreen;

// Fills and copies go a word at a time: the buffers are 64000 bytes, an even count.
void FillScreen(FrameBuffer buffer, uint8_t colour) {
    StoreWords(buffer, 0, static_cast<uint16_t>(colour * 0x0101u), ScreenBytes / 2);
}

void CopyScreen(FrameBuffer source, FrameBuffer destination) {
    MoveWords(source, destination, ScreenBytes / 2);
}

void PutPixel(int16_t x, int16_t y, uint8_t colour, FrameBuffer buffer) {
    StoreByte(buffer, static_cast<uint16_t>(RowOffset(y) + x), colour);
}

// An odd count takes one byte first, so that the rest of the run is whole words.
void FillSpan(int16_t x1, int16_t x2, int16_t y, uint8_t colour, FrameBuffer buffer) {
    uint16_t offset = static_cast<uint16_t>(RowOffset(y) + x1);
    uint16_t n = static_cast<uint16_t>(x2 - x1);
    if (n & 1) {
        StoreByte(buffer, offset, colour);
        ++offset;
    }
    StoreWords(buffer, offset, static_cast<uint16_t>(colour * 0x0101u), n >> 1);
}
