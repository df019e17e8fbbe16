// What the DOS target's files share: the I/O error number, the run-time error stop at a
// given place, and text through the BIOS onto the screen.
#pragma once

#include <stdint.h>

// The number the last file or console operation left, 0 on success; CheckIo reads and clears it.
extern uint16_t IoErrorNumber;

// Where a failing call was made: the return address in the program's one segment, which is
// the same on every run wherever DOS loads the program.
inline uint16_t PlaceOf(const void* returnAddress) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(returnAddress));
}

// Writes "Runtime error NNN at 0000:XXXX." to standard output and ends the program with exit
// code number.
[[noreturn]] void StopAt(uint8_t number, uint16_t place);

// Writes text at the cursor through the BIOS, so that it lands on the screen even when
// standard output is redirected. Carriage return and line feed act as on a terminal.
void WriteBiosText(const char* text);
