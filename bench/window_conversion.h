// The window's conversion of a shown frame to RGBA through the six-bit DAC, as
// platform/sdl/display.cpp does it (Rgba and ConvertFrame there); keep the two alike.
#pragma once

#include <stdint.h>

// Six-bit DAC values shown as eight bits, the top bits repeated below so 63 is full intensity.
inline uint32_t WindowRgba(const uint8_t* entry) {
    const uint32_t r = (entry[0] << 2) | (entry[0] >> 4);
    const uint32_t g = (entry[1] << 2) | (entry[1] >> 4);
    const uint32_t b = (entry[2] << 2) | (entry[2] >> 4);
    return (r << 24) | (g << 16) | (b << 8) | 0xFFu;
}

inline void WindowConvertFrame(const uint8_t* frame, const uint8_t* dac, uint32_t* pixels) {
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = WindowRgba(&dac[3 * i]);
    for (int i = 0; i < 320 * 200; ++i)
        pixels[i] = colours[frame[i]];
}
