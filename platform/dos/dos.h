// What the DOS target's files share: the I/O error number, the run-time error stop at a
// given place, text through the BIOS onto the screen or to standard output, and the BIOS
// keyboard buffer.
#pragma once

#include <stdint.h>

#include "platform/common/stops.h"

// Writes text at the cursor through the BIOS, so that it lands on the screen even when
// standard output is redirected. Carriage return and line feed act as on a terminal.
void WriteBiosText(const char* text);

// Writes count bytes of text to standard output (DOS handle 1). Nothing can be done if that
// fails: the exit code that follows still tells.
void WriteStandardOutput(const char* text, uint16_t count);

// From the switch to the intro's display on, every key typed is the intro's: the way out then
// drops the keystrokes it did not take, so that none is left for the DOS prompt to read.
void ClaimKeyboard();

// Whether a keystroke waits in the BIOS keyboard buffer.
inline bool BiosKeyWaiting() {
    bool none;
    uint16_t keystroke;
    asm volatile("int $0x16" : "=@ccz"(none), "=a"(keystroke) : "a"(static_cast<uint16_t>(0x0100)) : "cc");
    return !none;
}

// Waits for a keystroke and takes it: the character in the low byte, the scan code in the high.
inline uint16_t BiosReadKey() {
    uint16_t keystroke;
    asm volatile("int $0x16" : "=a"(keystroke) : "a"(static_cast<uint16_t>(0x0000)) : "cc");
    return keystroke;
}
