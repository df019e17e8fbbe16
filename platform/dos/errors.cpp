// The ways out: the normal exit and the run-time error stop, whose report goes to standard
// output (DOS handle 1), and the I/O check after every file and console call.
#include "platform/common/report.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

uint16_t IoErrorNumber;

namespace {

constexpr uint16_t StandardOutput = 1;

}  // namespace

void ExitProgram(uint8_t code) {
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | code)));
    __builtin_unreachable();
}

// Nothing can be done if standard output fails; the exit code still tells.
void StopAt(uint8_t number, uint16_t place) {
    char text[40];
    const uint16_t length = FormatReport(text, number, 0, place);
    uint16_t written;
    asm volatile("int $0x21"
                 : "=a"(written)
                 : "a"(static_cast<uint16_t>(0x4000)), "b"(StandardOutput), "c"(length), "d"(text)
                 : "memory", "cc");
    ExitProgram(number);
}

void StopWithError(uint8_t number) {
    StopAt(number, PlaceOf(__builtin_return_address(0)));
}

void CheckIo() {
    const uint16_t number = IoErrorNumber;
    IoErrorNumber = 0;
    if (number != 0)
        StopAt(static_cast<uint8_t>(number), PlaceOf(__builtin_return_address(0)));
}
