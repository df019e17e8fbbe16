// A window's frames against its display, shared by the Linux and the Windows window: where the
// display's presents wait for its vertical sync and its rate suits (RefreshesPerFrame), one
// frame every n refreshes, each shown for exactly n; elsewhere 70 a second by the clock. Each
// window brings its clock, its sleep and its presents; this keeps the choice, follows the
// display as the window reports it, and writes the present log the tests read.
#pragma once

#include <stdint.h>

struct WindowClock {
    int64_t unitsPerSecond;
    int64_t (*now)();
    // Sleeps until the clock reads `at` (at once where that has passed).
    void (*sleepUntil)(int64_t at);
};

// What a window does at a shown frame, in the order the pace calls them.
struct WindowPresents {
    // The window's pending events, once the frame's time has come.
    void (*pumpEvents)();
    // Hands the frame in video memory to the display. Where the window reported presents that
    // wait for the vertical sync, returns after the refresh that shows it; `again`, the same
    // frame once more, for one more refresh.
    void (*present)(bool again);
};

// The window's display as it finds it now: its refresh rate in thousandths of a hertz (0 when
// unknown), and whether presents wait for its vertical sync. Called when the window opens and
// whenever it may have moved to another display or the display changed; a change of pace
// carries on from the frame shown, without a jump. Where LUMIVANE_REFRESH_HZ is set it stands
// for the display instead, and the waiting for its refreshes is done here by the clock.
void SetWindowDisplay(int64_t refreshMilliHz, bool presentsWait);

// Whether the window should ask its display again: true once a second.
bool DisplayCheckDue(const WindowClock& clock);

// The rate the window's presents are given to a display in vertical sync that is paced by the
// clock (for FrameIsPresented): 0 when every frame is to be presented.
int ClockedSyncHz();

// Whether the frames go at the display's own refreshes now (else by the clock).
bool LockedToDisplay();

// The window's first present, the frame it opens with (frame 0 in the log).
void NoteFirstPresent(const WindowClock& clock);

// A shown frame: waits for its time, pumps the events and presents it as the pace says, and
// notes it in the log. Returns the frame's number, 1 being the first fly-in frame.
uint32_t ShowPacedFrame(const WindowClock& clock, const WindowPresents& presents);

// Waits a frame's time by the clock: for a window that holds a frame.
void WaitOneFrame(const WindowClock& clock);
