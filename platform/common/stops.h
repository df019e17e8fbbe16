// The run-time error stop, shared by every target: the I/O error number the file and console
// calls leave, and the place a failing call is reported at.
#pragma once

#include <stdint.h>

// The number the last file or console operation left, 0 on success; CheckIo reads and clears it.
extern uint16_t IoErrorNumber;

// Where a failing call was made, as the target names places in its reports: the same for the
// same call on every run. The target defines it.
uint32_t PlaceOf(const void* returnAddress);

// Writes the report for number at place to standard output and ends the program with exit code
// number. The target defines it.
[[noreturn]] void StopAt(uint8_t number, uint32_t place);
