// What the DOS test helpers share: their command line and a file they write.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

// The command tail DOS left in the program segment prefix, without its leading blanks and
// ending at the carriage return, as a zero-terminated string in place.
char* CommandTail();

// Creates (or empties) the file name and returns its handle; ends the program with exit code
// 3 when it cannot.
uint16_t CreateFile(const char* name);
void WriteFile(uint16_t handle, const void* data, uint16_t count);
void CloseHandle(uint16_t handle);
