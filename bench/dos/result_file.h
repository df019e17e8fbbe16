// The line a DOS benchmark leaves in BENCH.TXT for the script that runs it: what it counted
// and over how many ticks, "frames F ticks T", and what else it measured after that.
#pragma once

#include <stdint.h>

// more, when given, goes at the end of the line.
void WriteBenchResult(uint32_t frames, uint32_t ticks, const char* more = nullptr);

// Appends the decimal digits of value, or the words, at text and returns the end.
char* Decimal(char* text, uint32_t value);
char* Words(char* text, const char* words);
