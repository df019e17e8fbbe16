// What the native programs (the Linux window, the headless machine, the Windows window) share:
// memory blocks from the heap (blocks.cpp here), and the run-time error stop, the picture file
// and the standard streams, whose POSIX forms are in platform/posix and whose Windows forms
// the Windows program brings. The web page, hosted too, has no heap and brings its own blocks.
#pragma once

#include <stdint.h>

#include "platform/common/stops.h"

// Frees every block the program still holds. A program that stops with an error or a break keeps
// its blocks; a machine that runs programs in-process calls this when one ends, as DOS reclaims
// a program's memory at its exit.
void ReleaseHeldBlocks();

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called first thing by every
// hosted program: otherwise the first file or connection it opens takes a closed one's number,
// and what is meant for standard output or error (a run-time error report, say) lands in it.
void OpenStandardDescriptors();
