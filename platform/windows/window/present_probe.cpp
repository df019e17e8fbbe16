// What the tests and the benchmarks learn of the frames the window presents, asked for in the
// environment and idle otherwise (Windows has no preloading to add it from outside, as is done
// on Linux): LUMIVANE_PRESENT_LOG names a file that gets the time of each presented frame, as
// eight bytes of 100-nanosecond units of the performance counter, appended; with
// LUMIVANE_PRESENT_STOP_AT=N the window holds frame N on the screen, redrawn at whatever size
// the window is given, until a key is typed, so that a screenshot shows exactly frame N.
#include <stdlib.h>

#include "platform/windows/windows_host.h"

namespace {

// Read from the environment at the first frame.
bool Started;
HANDLE Log = INVALID_HANDLE_VALUE;
long HoldAt;
// Frames presented so far.
long Presented;

// The environment variable's value, where it is set and fits.
bool Setting(const char* name, char (&value)[MAX_PATH]) {
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH;
}

void Start() {
    Started = true;
    char value[MAX_PATH];
    if (Setting("LUMIVANE_PRESENT_LOG", value))
        Log = CreateFileA(value, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Setting("LUMIVANE_PRESENT_STOP_AT", value))
        HoldAt = atol(value);
}

}  // namespace

bool NoteFramePresented(int64_t time) {
    if (!Started)
        Start();
    ++Presented;
    if (Log != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(Log, &time, sizeof time, &written, nullptr);
    }
    return Presented == HoldAt;
}
