// Palette entries to BT.709 luma and chroma, and a frame to YUV 4:2:0 planes.
#include "capture/yuv.h"

#include <string.h>

#include "capture/scaling.h"

namespace {

// BT.709's weights of red and blue in luma; green has the rest.
constexpr double RedWeight = 0.2126;
constexpr double BlueWeight = 0.0722;

uint8_t Nearest(double value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5);
}

uint8_t Mean(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return static_cast<uint8_t>((a + b + c + d + 2) / 4);
}

}  // namespace

size_t YuvFrameBytes(int scale) {
    const size_t pixels = static_cast<size_t>(ScaledWidth(scale)) * ScaledHeight(scale);
    return pixels + pixels / 2;
}

void PaletteToYuv(const uint8_t* dac, uint8_t* luma, uint8_t* blue, uint8_t* red) {
    uint8_t rgb[DacBytes];
    DacToRgb(dac, rgb);
    for (int i = 0; i < 256; ++i) {
        const double r = rgb[3 * i] / 255.0, g = rgb[3 * i + 1] / 255.0, b = rgb[3 * i + 2] / 255.0;
        const double y = RedWeight * r + (1 - RedWeight - BlueWeight) * g + BlueWeight * b;
        // Limited range: luma 16 to 235, chroma 16 to 240 around 128.
        luma[i] = Nearest(16 + 219 * y);
        blue[i] = Nearest(128 + 224 * (b - y) / (2 * (1 - BlueWeight)));
        red[i] = Nearest(128 + 224 * (r - y) / (2 * (1 - RedWeight)));
    }
}

void FrameToYuv(const uint8_t* pixels, const uint8_t* dac, int scale, uint8_t* yuv) {
    uint8_t luma[256], blue[256], red[256];
    PaletteToYuv(dac, luma, blue, red);
    const int width = ScaledWidth(scale), height = ScaledHeight(scale);
    const size_t rowBytes = static_cast<size_t>(width);
    // Output rows that show the same frame row are copies of the first.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = yuv + y * rowBytes;
        const int source = SourceRow(y, scale);
        if (y > 0 && source == SourceRow(y - 1, scale)) {
            memcpy(row, row - rowBytes, rowBytes);
            continue;
        }
        const uint8_t* frameRow = pixels + source * FrameWidth;
        for (int x = 0; x < FrameWidth; ++x)
            memset(row + x * scale, luma[frameRow[x]], static_cast<size_t>(scale));
    }
    const int chromaWidth = width / 2, chromaHeight = height / 2;
    const size_t chromaBytes = static_cast<size_t>(chromaWidth) * chromaHeight;
    uint8_t* bluePlane = yuv + rowBytes * height;
    uint8_t* redPlane = bluePlane + chromaBytes;
    for (int y = 0; y < chromaHeight; ++y) {
        const int top = SourceRow(2 * y, scale), bottom = SourceRow(2 * y + 1, scale);
        uint8_t* blueRow = bluePlane + y * chromaWidth;
        uint8_t* redRow = redPlane + y * chromaWidth;
        if (y > 0 && top == SourceRow(2 * y - 2, scale) && bottom == SourceRow(2 * y - 1, scale)) {
            memcpy(blueRow, blueRow - chromaWidth, static_cast<size_t>(chromaWidth));
            memcpy(redRow, redRow - chromaWidth, static_cast<size_t>(chromaWidth));
            continue;
        }
        const uint8_t* upper = pixels + top * FrameWidth;
        const uint8_t* lower = pixels + bottom * FrameWidth;
        for (int x = 0; x < chromaWidth; ++x) {
            const int left = 2 * x / scale, right = (2 * x + 1) / scale;
            const uint8_t a = upper[left], b = upper[right], c = lower[left], d = lower[right];
            blueRow[x] = Mean(blue[a], blue[b], blue[c], blue[d]);
            redRow[x] = Mean(red[a], red[b], red[c], red[d]);
        }
    }
}
