// Sharp upscaling of a frame and its colours.
#include "capture/scaling.h"

#include <string.h>

int ScaledWidth(int scale) { return FrameWidth * scale; }

int ScaledHeight(int scale) { return scale == 1 ? FrameHeight : 240 * scale; }

int SourceRow(int y, int scale) {
    if (scale == 1)
        return y;
    // The centre of output row y, (y + 1/2) / (240 S), mapped onto 200 rows.
    return (2 * y + 1) * FrameHeight / (2 * 240 * scale);
}

void ScaleRow(const uint8_t* pixels, int scale, int y, uint8_t* row) {
    const uint8_t* source = pixels + SourceRow(y, scale) * FrameWidth;
    if (scale == 1) {
        memcpy(row, source, FrameWidth);
        return;
    }
    for (int x = 0; x < FrameWidth; ++x)
        memset(row + x * scale, source[x], static_cast<size_t>(scale));
}

void DacToRgb(const uint8_t* dac, uint8_t* rgb) {
    for (int i = 0; i < DacBytes; ++i) {
        const uint8_t v = dac[i] & 63;
        rgb[i] = static_cast<uint8_t>((v << 2) | (v >> 4));
    }
}
