// The ways out: the normal exit, and the run-time error stop, whose report goes to standard
// output (DOS handle 1). Either drops the keystrokes the intro did not take.
#include "platform/common/report.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t StandardOutput = 1;

// Set once the intro has the display; the helpers that share these ways out never set it, so
// the keys they type ahead stay where they put them.
bool KeyboardClaimed;

}  // namespace

void ClaimKeyboard() {
    KeyboardClaimed = true;
}

void WriteStandardOutput(const char* text, uint16_t count) {
    uint16_t written;
    asm volatile("int $0x21"
                 : "=a"(written)
                 : "a"(static_cast<uint16_t>(0x4000)), "b"(StandardOutput), "c"(count), "d"(text)
                 : "memory", "cc");
}

// Where a failing call was made: the return address in the program's one segment, which is
// the same on every run wherever DOS loads the program.
uint32_t PlaceOf(const void* returnAddress) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(returnAddress));
}

void ExitProgram(uint8_t code) {
    if (KeyboardClaimed) {
        while (BiosKeyWaiting())
            BiosReadKey();
    }
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | code)));
    __builtin_unreachable();
}

// Nothing can be done if standard output fails; the exit code still tells.
void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    WriteStandardOutput(text, FormatReport(text, number, 0, static_cast<uint16_t>(place)));
    ExitProgram(number);
}
