// The 256-colour palette: fixed colours programmed once, and the 199 background colours
// rotated by one index every frame.
#pragma once

#include "platform/platform.h"

constexpr int16_t CycleEntries = 199;

// Entries 1 to 199 of the cycling range, red, green, blue each, one after another; entry j
// is at CycleTable[3 * (j - 1)].
extern uint8_t CycleTable[3 * CycleEntries];

// One palette entry: index, then red, green, blue.
void SetDacColour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// Programs indices 1 to 255 and fills the CycleTable. Index 0 stays as the mode switch left it.
void SetupPalette();
// Rotates the CycleTable one entry up (199 wraps to 1) and uploads it to indices 1 to 199.
void CyclePalette();
