// The run-time error stop on a hosted machine: the place of a failing call, the report on
// standard output, the exit code.
#include <unistd.h>

#include "platform/common/report.h"
#include "platform/native/native.h"
#include "platform/platform.h"

// The linker's name for the first byte of the loaded program.
extern "C" char __executable_start;

uint32_t PlaceOf(const void* returnAddress) {
    // Relative to the program's start, which moves with the program when it is loaded elsewhere.
    const uintptr_t base = reinterpret_cast<uintptr_t>(&__executable_start);
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(returnAddress) - base);
}

void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    const size_t length = FormatReport(text, number, static_cast<uint16_t>(place >> 16),
                                       static_cast<uint16_t>(place));
    // Nothing can be done if standard output is gone; the exit code still tells.
    ssize_t ignored = write(STDOUT_FILENO, text, length);
    (void)ignored;
    ExitProgram(number);
}
