// The two off-screen buffers and the whole-buffer fill and copy; PutPixel and FillSpan are inline
// in raster.h.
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
