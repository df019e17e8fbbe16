// Frames at a scale: 320 x 200 as they are at scale 1; 320*S x 240*S at scale S of 2 or more,
// the 4:3 shape of a VGA monitor, with sharp pixels.
#pragma once

#include <stdint.h>

constexpr int FrameWidth = 320;
constexpr int FrameHeight = 200;
constexpr int FramePixels = FrameWidth * FrameHeight;
constexpr int DacBytes = 256 * 3;

int ScaledWidth(int scale);
int ScaledHeight(int scale);

// The frame row drawn on output row y: nearest neighbour, so each frame row fills 1.2 * S
// output rows on average, spread evenly down the picture.
int SourceRow(int y, int scale);

// Output row y of the scaled frame as palette indices, ScaledWidth(scale) of them.
void ScaleRow(const uint8_t* pixels, int scale, int y, uint8_t* row);

// The DAC's six-bit red, green, blue of all 256 entries as 8-bit intensities, 0 to 63 spread over
// 0 to 255 so that 63 is full white.
void DacToRgb(const uint8_t* dac, uint8_t* rgb);
