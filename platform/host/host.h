// What the two hosted targets, the window and headless, share: the I/O error number, the
// run-time error stop, the picture file on a POSIX file system and memory blocks from the heap.
#pragma once

#include <stdint.h>

// The number the last file or console operation left, 0 on success; CheckIo reads and clears it.
extern uint16_t IoErrorNumber;

// The place value of a report: where in the program the failing call was made, as an offset
// from a fixed point of the program, so that the same failing call always names the same place.
uint32_t PlaceOf(const void* returnAddress);

// Writes the report for number at place to standard output and ends the program with exit code
// number, through the target's ExitProgram.
[[noreturn]] void StopAt(uint8_t number, uint32_t place);

// Frees every block the program still holds. A program that stops with an error or a break keeps
// its blocks; a machine that runs programs in-process calls this when one ends, as DOS reclaims
// a program's memory at its exit.
void ReleaseHeldBlocks();
