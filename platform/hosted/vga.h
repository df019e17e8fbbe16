// The VGA as the hosted targets keep it in memory: mode 13h's frame in a 64 KB segment and
// the DAC's 256 six-bit entries, and the one conversion of a frame to 8-bit RGBA.
#pragma once

#include <stdint.h>

constexpr int VgaPixels = 320 * 200;

// The visible frame; VideoMemory points at it.
extern uint8_t VideoSegment[65536];
// The DAC: 256 entries of red, green, blue, each the low six bits of what was written.
extern uint8_t Dac[256 * 3];

// What the mode switch leaves: a black frame and the power-on palette.
void ResetVga();

// A six-bit DAC intensity as eight bits, the top bits repeated below so that 63 is 255.
inline uint8_t EightBit(uint8_t sixBit) {
    return static_cast<uint8_t>((sixBit << 2) | (sixBit >> 4));
}

// 64000 palette indices to 0xRRGGBBAA pixels through the DAC.
void ConvertToRgba(const uint8_t* frame, const uint8_t* dac, uint32_t* pixels);
