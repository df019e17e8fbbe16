// The hold-a-frame setting for the tests, read from the environment and idle otherwise
// (Windows has no preloading to add it from outside, as is done on Linux): with
// LUMIVANE_PRESENT_STOP_AT=N the window holds frame N on the screen, redrawn at whatever size
// the window is given, until a key is typed, so that a screenshot shows exactly frame N. (The
// present log, LUMIVANE_PRESENT_LOG, is the shared window pace's.)
#include <stdlib.h>

#include "platform/windows/windows_host.h"

namespace {

// Read from the environment at the first frame.
bool Started;
long HoldAt;

}  // namespace

bool FrameIsHeld(uint32_t frame) {
    if (!Started) {
        Started = true;
        char value[32];
        const DWORD length = GetEnvironmentVariableA("LUMIVANE_PRESENT_STOP_AT", value, sizeof value);
        if (length > 0 && length < sizeof value)
            HoldAt = atol(value);
    }
    return HoldAt > 0 && frame == static_cast<uint32_t>(HoldAt);
}
