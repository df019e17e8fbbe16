// The run-time error report, worded the same by every target.
#pragma once

#include <stdint.h>

// Writes "Runtime error NNN at SSSS:OOOO." and a carriage return and line feed into text (at
// least 36 bytes), naming the failing call's place as a segment and an offset; returns the
// length.
uint16_t FormatReport(char* text, uint8_t number, uint16_t segment, uint16_t offset);
