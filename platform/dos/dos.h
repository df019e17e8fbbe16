// What the DOS target's files share: the I/O error number, the run-time error stop at a
// given place, and text through the BIOS onto the screen.
#pragma once

#include <stdint.h>

#include "platform/common/stops.h"

// Writes text at the cursor through the BIOS, so that it lands on the screen even when
// standard output is redirected. Carriage return and line feed act as on a terminal.
void WriteBiosText(const char* text);
