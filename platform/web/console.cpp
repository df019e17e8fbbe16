// The console of the web target, the ways out and the program's entry: the text screen is the
// page's, and an ending program suspends for good, leaving the page to show its exit code.
#include "platform/common/stops.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// Where asyncify keeps the stack of a suspended program: two words (where the saved data ends,
// where the room ends) that the page sets up, then the room. A shown frame is a few calls deep.
constexpr int SuspendRoom = 4096;
uint32_t SuspendArea[2 + SuspendRoom / 4];

uint16_t Length(const char* text) {
    uint16_t length = 0;
    while (text[length])
        ++length;
    return length;
}

}  // namespace

// The page cannot refuse a line, so there is no I/O error to leave.
void WriteConsoleLine(const char* text) {
    PageWriteText(text, Length(text));
    PageWriteText("\r\n", 2);
    IoErrorNumber = 0;
}

void ExitProgram(uint8_t code) {
    PageProgramEnded(code);
    // Never resumed.
    __builtin_unreachable();
}

PAGE_EXPORT(SuspendAddress) uint32_t* SuspendAddress() { return SuspendArea; }
PAGE_EXPORT(SuspendBytes) int SuspendBytes() { return sizeof SuspendArea; }

// The program, started once per instance of the module; it returns to the page each time it
// suspends, and the page calls it again to resume.
PAGE_EXPORT(Start) void Start() { RunProgram(); }
