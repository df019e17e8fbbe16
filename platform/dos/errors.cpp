// The ways out: the normal exit, and the run-time error stop, whose report goes to standard
// output (DOS handle 1).
#include "platform/common/report.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t StandardOutput = 1;

}  // namespace

// Where a failing call was made: the return address in the program's one segment, which is
// the same on every run wherever DOS loads the program.
uint32_t PlaceOf(const void* returnAddress) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(returnAddress));
}

void ExitProgram(uint8_t code) {
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | code)));
    __builtin_unreachable();
}

// Nothing can be done if standard output fails; the exit code still tells.
void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    const uint16_t length = FormatReport(text, number, 0, static_cast<uint16_t>(place));
    uint16_t written;
    asm volatile("int $0x21"
                 : "=a"(written)
                 : "a"(static_cast<uint16_t>(0x4000)), "b"(StandardOutput), "c"(length), "d"(text)
                 : "memory", "cc");
    ExitProgram(number);
}
