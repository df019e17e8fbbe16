// Sharp scaling on the CPU, the same picture a GPU makes by enlarging the frame by whole factors
// with nearest sampling and then filtering it linearly down to the window: each output pixel
// blends at most two neighbouring source pixels across and two down.
#include "platform/native/scale.h"

#include <stddef.h>
#include <string.h>

namespace {

constexpr int ShapeWidth = 4;
constexpr int ShapeHeight = 3;

// a and b blended by weight 256ths of b, each of the four bytes on its own.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t evenBytes = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8;
    const uint32_t oddBytes = ((a >> 8 & 0xFF00FFu) * keep + (b >> 8 & 0xFF00FFu) * weight);
    return (evenBytes & 0xFF00FFu) | (oddBytes & 0xFF00FF00u);
}

// A row of source colours widened through the column runs into out.
void Widen(const PictureScale& scale, const uint32_t* row, uint32_t* out) {
    for (const PictureScale::Run& run : scale.columns) {
        const uint32_t colour = row[run.first];
        if (run.weight) {
            *out++ = Blend(colour, row[run.first + 1], run.weight);
            continue;
        }
        // Four pixels a store where the run allows: most runs are a whole block of pixels.
        const uint32_t four[4] = {colour, colour, colour, colour};
        int left = run.count;
        for (; left >= 4; left -= 4, out += 4)
            memcpy(out, four, sizeof four);
        for (; left > 0; --left)
            *out++ = colour;
    }
}

}  // namespace

Area PictureArea(int outputWidth, int outputHeight) {
    Area area;
    if (outputWidth * ShapeHeight > outputHeight * ShapeWidth) {
        area.height = outputHeight;
        area.width = outputHeight * ShapeWidth / ShapeHeight;
    } else {
        area.width = outputWidth;
        area.height = outputWidth * ShapeHeight / ShapeWidth;
    }
    area.x = (outputWidth - area.width) / 2;
    area.y = (outputHeight - area.height) / 2;
    return area;
}

void SharpTaps(int from, int to, Tap* taps) {
    const int factor = to > from ? (to + from - 1) / from : 1;
    const int64_t enlarged = static_cast<int64_t>(from) * factor;
    for (int i = 0; i < to; ++i) {
        // Where linear filtering samples the enlarged picture for this pixel's centre, in 256ths
        // of an enlarged pixel and measured from the first one's centre.
        const int64_t at = (2 * i + 1) * enlarged * 256 / (2 * to) - 128;
        int64_t near = at >= 0 ? at / 256 : -1;
        int64_t weight = at - near * 256;
        int64_t far = near + 1;
        if (near < 0)
            near = 0;
        if (far > enlarged - 1)
            far = enlarged - 1;
        const int first = static_cast<int>(near / factor);
        const bool blended = far / factor != first;
        taps[i] = {static_cast<uint16_t>(first), static_cast<uint16_t>(blended ? weight : 0)};
    }
}

void SetPictureSize(PictureScale& scale, int width, int height) {
    scale.width = width;
    scale.height = height;
    scale.rows.resize(height);
    SharpTaps(FrameHeight, height, scale.rows.data());
    std::vector<Tap> columns(width);
    SharpTaps(FrameWidth, width, columns.data());
    // Pixels of one source pixel alone make one run; a blended pixel is a run of its own.
    scale.columns.clear();
    for (const Tap& tap : columns) {
        PictureScale::Run* last = scale.columns.empty() ? nullptr : &scale.columns.back();
        if (tap.weight == 0 && last && last->weight == 0 && last->first == tap.first)
            ++last->count;
        else
            scale.columns.push_back({tap.first, 1, tap.weight});
    }
}

// Each row of the area is a copy of the one above where they take the same source rows;
// otherwise its source row's colours, or two rows' colours blended, are widened into it.
void DrawScaled(PictureScale& scale, const uint8_t* frame, const uint32_t* colours, uint32_t* out,
                int pitch) {
    const size_t rowBytes = sizeof(uint32_t) * scale.width;
    for (int y = 0; y < scale.height; ++y) {
        uint32_t* line = out + static_cast<ptrdiff_t>(y) * pitch;
        const Tap tap = scale.rows[y];
        if (y > 0 && tap.first == scale.rows[y - 1].first && tap.weight == scale.rows[y - 1].weight) {
            memcpy(line, line - pitch, rowBytes);
            continue;
        }
        uint32_t* upper = scale.colours;
        const uint8_t* source = frame + tap.first * FrameWidth;
        for (int x = 0; x < FrameWidth; ++x)
            upper[x] = colours[source[x]];
        if (tap.weight) {
            const uint8_t* below = source + FrameWidth;
            for (int x = 0; x < FrameWidth; ++x)
                upper[x] = Blend(upper[x], colours[below[x]], tap.weight);
        }
        Widen(scale, upper, line);
    }
}
