// Palette set-up and cycling. Values above 63 are written as they stand: the DAC keeps only
// their low six bits, which is what gives colours 204 to 210 their dark blue component.
#include "palette/palette.h"

uint8_t CycleTable[3 * CycleEntries];

void SetDacColour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    WriteDac(index, red, green, blue);
}

void SetupPalette() {
    for (int i = 1; i <= 199; ++i)
        SetDacColour(static_cast<uint8_t>(i), 0, 0, static_cast<uint8_t>(i));
    for (int k = 200; k <= 210; ++k)
        SetDacColour(static_cast<uint8_t>(k), static_cast<uint8_t>(k - 130),
                     static_cast<uint8_t>(k - 40), static_cast<uint8_t>(k - 140));
    for (int k = 211; k <= 255; ++k) {
        const uint8_t grey = static_cast<uint8_t>(k - 200);
        SetDacColour(static_cast<uint8_t>(k), grey, grey, grey);
    }
    for (int j = 1; j <= CycleEntries; ++j) {
        uint8_t* entry = &CycleTable[3 * (j - 1)];
        entry[0] = 0;
        entry[1] = 0;
        entry[2] = static_cast<uint8_t>(j);
    }
}

void CyclePalette() {
    uint8_t saved[3];
    uint8_t* last = &CycleTable[3 * (CycleEntries - 1)];
    for (int c = 0; c < 3; ++c)
        saved[c] = last[c];
    // One overlapping move of entries 1 to 198 to places 2 to 199, from the top end down so
    // that nothing is overwritten before it has moved: the compiler's block move, which each
    // target provides as a string move.
    __builtin_memmove(&CycleTable[3], &CycleTable[0], 3 * (CycleEntries - 1));
    for (int c = 0; c < 3; ++c)
        CycleTable[c] = saved[c];
    // Entries 1 to 199 each with its own index in rising order, as one block.
    WriteDacRange(1, CycleTable, CycleEntries);
}
