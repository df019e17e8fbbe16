// The in-memory VGA of the hosted targets.
#include "platform/hosted/vga.h"

#include <string.h>

#include "platform/platform.h"

uint8_t VideoSegment[65536];
uint8_t Dac[256 * 3];

const FrameBuffer VideoMemory = VideoSegment;

// The VGA's power-on palette plays no part in anything the intro shows before it programs its
// own; a plain grey ramp stands in for it, with colour 0 black.
void ResetVga() {
    memset(VideoSegment, 0, sizeof VideoSegment);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            Dac[3 * i + c] = static_cast<uint8_t>(i >> 2);
}

// The DAC keeps only the low six bits of each value: that is what gives colour 204 its blue 0.
void WriteDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* entry = &Dac[3 * index];
    entry[0] = red & 63;
    entry[1] = green & 63;
    entry[2] = blue & 63;
}

// Eight values at a time, each kept to its low six bits. Entries past 255 would wrap to 0 on a
// VGA; the palette never sends so many.
void WriteDacRange(uint8_t first, const uint8_t* values, uint16_t entries) {
    uint8_t* entry = &Dac[3 * first];
    const uint32_t count = 3u * (entries <= 256u - first ? entries : 256u - first);
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t eight;
        memcpy(&eight, values + i, 8);
        eight &= 0x3F3F3F3F3F3F3F3Fu;
        memcpy(entry + i, &eight, 8);
    }
    for (; i < count; ++i)
        entry[i] = values[i] & 63;
}

void ConvertToRgba(const uint8_t* frame, const uint8_t* dac, uint32_t* pixels) {
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const uint8_t* entry = &dac[3 * i];
        colours[i] = (static_cast<uint32_t>(EightBit(entry[0])) << 24) |
                     (static_cast<uint32_t>(EightBit(entry[1])) << 16) |
                     (static_cast<uint32_t>(EightBit(entry[2])) << 8) | 0xFFu;
    }
    for (int i = 0; i < VgaPixels; ++i)
        pixels[i] = colours[frame[i]];
}
