// The picture's place and scaling in a window, worked out on the CPU: the 4:3 area it fills,
// and for each output row and column the source pixels it takes, so that the 320 x 200 frame is
// shown with sharp pixels all of one size. Needs no window system, so the windows, the tests and
// the benchmarks all use it.
#pragma once

#include <stdint.h>

#include <vector>

constexpr int FrameWidth = 320;
constexpr int FrameHeight = 200;

struct Area {
    int x, y, width, height;
};

// The largest area of the monitor's 4:3 shape (each pixel 1.2 times as tall as wide) that fits
// an output of width x height, centred, with black bars around it.
Area PictureArea(int outputWidth, int outputHeight);

// Where one output column or row takes its colour: source pixel `first`, blended with the next
// one by `weight` 256ths (0: `first` alone).
struct Tap {
    uint16_t first;
    uint16_t weight;
};

// The taps of `to` output pixels over `from` source pixels: the source enlarged by the smallest
// whole factor that reaches `to` with sharp pixels, then smoothed down to `to`. A block's edge
// is blended within one output pixel, and no block is thicker than another by more than that.
void SharpTaps(int from, int to, Tap* taps);

// A frame scaled to one area size: the taps of its rows, its columns as runs of one source
// pixel each or one blended pixel, and room for a source row's colours.
struct PictureScale {
    struct Run {
        uint16_t first, count, weight;
    };
    int width = 0, height = 0;
    std::vector<Tap> rows;
    std::vector<Run> columns;
    uint32_t colours[FrameWidth];
};

// Works out the scaling to width x height (each at least 1).
void SetPictureSize(PictureScale& scale, int width, int height);

// Draws the frame of 320 x 200 palette indices through colours (256 pixels in the output's
// 32-bit format) into the area's width x height pixels at out, rows pitch pixels apart.
void DrawScaled(PictureScale& scale, const uint8_t* frame, const uint32_t* colours, uint32_t* out,
                int pitch);
