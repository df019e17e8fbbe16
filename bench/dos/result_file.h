// The line a DOS benchmark leaves in BENCH.TXT for the script that runs it: what it counted
// and over how many ticks, "frames F ticks T".
#pragma once

#include <stdint.h>

void WriteBenchResult(uint32_t frames, uint32_t ticks);
