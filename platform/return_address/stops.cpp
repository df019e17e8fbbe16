// The two ways into the run-time error stop, which report the place of their own caller by its
// return address: shared by the targets that have one (DOS, Linux, Windows; the web page names
// the caller from the browser's stack trace instead, in platform/web).
#include "platform/common/stops.h"
#include "platform/platform.h"

uint16_t IoErrorNumber;

void StopWithError(uint8_t number) {
    StopAt(number, PlaceOf(__builtin_return_address(0)));
}

void CheckIo() {
    const uint16_t number = IoErrorNumber;
    IoErrorNumber = 0;
    if (number != 0)
        StopAt(static_cast<uint8_t>(number), PlaceOf(__builtin_return_address(0)));
}
