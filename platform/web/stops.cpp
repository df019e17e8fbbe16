// The run-time error stop on the web: the report goes to the text screen, which is where a
// DOS program's standard output shows, and the place of the failing call is the offset of the
// call in the module's code, which the page reads off the browser's stack trace (wasm32 has no
// return address to take). Like a return address it is the same on every run of one build.
#include "platform/common/report.h"
#include "platform/common/stops.h"
#include "platform/platform.h"
#include "platform/web/web.h"

uint16_t IoErrorNumber;

// Neither of the two is inlined, so that the stack trace has their caller one frame down.
[[gnu::noinline]] void StopWithError(uint8_t number) { StopAt(number, PageCallerPlace()); }

[[gnu::noinline]] void CheckIo() {
    const uint16_t number = IoErrorNumber;
    IoErrorNumber = 0;
    if (number != 0)
        StopAt(static_cast<uint8_t>(number), PageCallerPlace());
}

void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    const uint16_t length = FormatReport(text, number, static_cast<uint16_t>(place >> 16),
                                         static_cast<uint16_t>(place));
    PageWriteText(text, length);
    ExitProgram(number);
}
