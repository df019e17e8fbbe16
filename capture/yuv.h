// A frame as H.264 takes it: YUV 4:2:0 in BT.709's limited range, made straight from the palette
// so that no program converts 1280 x 960 RGB pixels every frame. Sharp pixels as --scale says;
// each chroma sample is the mean of the four pixels it covers.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The bytes of one frame at a scale: the luma plane, then the blue and the red chroma planes at
// half the width and half the height.
size_t YuvFrameBytes(int scale);

// The 256 DAC entries (six-bit red, green, blue) as luma and the two chroma values.
void PaletteToYuv(const uint8_t* dac, uint8_t* luma, uint8_t* blue, uint8_t* red);

// The 64000 pixels under the DAC's colours as YuvFrameBytes(scale) bytes at yuv.
void FrameToYuv(const uint8_t* pixels, const uint8_t* dac, int scale, uint8_t* yuv);
