// What the two hosted targets, the window and headless, share: the run-time error stop, the
// picture file on a POSIX file system and memory blocks from the heap.
#pragma once

#include <stdint.h>

#include "platform/common/stops.h"

// Frees every block the program still holds. A program that stops with an error or a break keeps
// its blocks; a machine that runs programs in-process calls this when one ends, as DOS reclaims
// a program's memory at its exit.
void ReleaseHeldBlocks();
