// The window's pace: the choice between the display's refreshes and the clock, the waiting for
// refreshes where the test setting stands for the display, and the present log.
#include "platform/native/window_pace.h"

#include <stdio.h>
#include <stdlib.h>

#include "platform/native/pacing.h"

namespace {

// The display as last reported, or as the test setting gives it.
int64_t RefreshMilliHz;
bool PresentsWait;
// What the window last said of its display, before the setting and the watch over its sync.
int64_t ReportedMilliHz;
bool ReportedWait;
// Refreshes a frame while locked to the display; 0 while paced by the clock.
int Lock;
// The test setting's rate; 0 where it is not set.
int64_t SettingMilliHz;

// By the clock: the frames' pace.
FramePace Pace;
// Locked: the refresh the last frame was shown at (counted from the first present's, which
// is refresh 0 for the setting's refreshes), and when the display's own sync last returned.
int64_t LastRefresh;
int64_t LastReturn;
bool LockStarted;
// The display's own sync, watched: presents since a moment, to tell a sync that waits from one
// that only says it does. Once found out, the display is paced by the clock for the run.
int64_t WatchedSince;
int64_t WatchedPresents;
bool SyncDoesNotWait;

// The first present's time; frames shown so far; the next check of the display.
int64_t FirstPresent;
uint32_t Shown;
int64_t NextCheck;

// LUMIVANE_PRESENT_LOG: one line a frame handed to the display, "MICROSECONDS FRAME".
FILE* Log;
bool LogOpened;

void LogPresent(const WindowClock& clock, int64_t at, uint32_t frame) {
    if (!LogOpened) {
        LogOpened = true;
        const char* name = getenv("LUMIVANE_PRESENT_LOG");
        Log = name && *name ? fopen(name, "ab") : nullptr;  // lines end in \n on Windows too
    }
    if (!Log)
        return;
    const int64_t since = at - FirstPresent;
    const int64_t micro = since / clock.unitsPerSecond * 1000000 +
                          since % clock.unitsPerSecond * 1000000 / clock.unitsPerSecond;
    fprintf(Log, "%lld %lu\n", static_cast<long long>(micro), static_cast<unsigned long>(frame));
    // Read while the window plays (and on Windows, whose C library buffers whole blocks).
    fflush(Log);
}

// The time of refresh k of the setting's display, refresh 0 at the first present.
int64_t RefreshTime(const WindowClock& clock, int64_t k) {
    const int64_t perSecond = clock.unitsPerSecond * 1000;
    return FirstPresent + k / RefreshMilliHz * perSecond + k % RefreshMilliHz * perSecond / RefreshMilliHz;
}

// The first refresh of the setting's display at or after time `at`.
int64_t RefreshAtOrAfter(const WindowClock& clock, int64_t at) {
    if (at <= FirstPresent)
        return 0;
    const int64_t perSecond = clock.unitsPerSecond * 1000;
    const int64_t since = at - FirstPresent;
    // Refresh k at since * milliHz / perSecond, by whole seconds and the rest.
    int64_t k = since / clock.unitsPerSecond * (RefreshMilliHz / 1000) +
                since % clock.unitsPerSecond * RefreshMilliHz / perSecond;
    while (RefreshTime(clock, k) < at)
        ++k;
    while (k > 0 && RefreshTime(clock, k - 1) >= at)
        --k;
    return k;
}

// Locked to the setting's display: the frame waits for the refresh n after the last one shown,
// or for the first one to come when it is late (then it is shown a refresh late; none is
// skipped).
void ShowAtSettingsRefresh(const WindowClock& clock, const WindowPresents& presents) {
    const int64_t now = clock.now();
    int64_t k = LastRefresh + Lock;
    if (!LockStarted || RefreshTime(clock, k) < now)
        k = RefreshAtOrAfter(clock, now);
    LockStarted = true;
    LastRefresh = k;
    const int64_t at = RefreshTime(clock, k);
    clock.sleepUntil(at);
    presents.pumpEvents();
    presents.present(false);
    LogPresent(clock, at, Shown);
}

// Locked to the display's own sync: each present returns after the refresh that shows it. A
// present that would come back at once (a sync that does not wait after all) is held to the
// display's rate by the clock, so the intro never races.
void ShowAtDisplaysRefresh(const WindowClock& clock, const WindowPresents& presents) {
    const int64_t period = clock.unitsPerSecond * 1000 / RefreshMilliHz;
    presents.pumpEvents();
    for (int i = 0; i < Lock; ++i) {
        if (LockStarted)
            clock.sleepUntil(LastReturn + period * 3 / 4);
        presents.present(i > 0);
        LastReturn = clock.now();
        if (!LockStarted) {
            WatchedSince = LastReturn;
            WatchedPresents = 0;
        }
        LockStarted = true;
        ++WatchedPresents;
        if (i == 0)
            LogPresent(clock, LastReturn, Shown);
    }
    // A sync that waits gives no more presents a second than the display refreshes; a tenth
    // more over a whole second is one that does not (the clock's 3/4 of a refresh held it).
    const int64_t watched = LastReturn - WatchedSince;
    if (watched < clock.unitsPerSecond)
        return;
    if (WatchedPresents * clock.unitsPerSecond * 1000 * 10 > RefreshMilliHz * watched * 11) {
        SyncDoesNotWait = true;
        SetWindowDisplay(ReportedMilliHz, ReportedWait);
    }
    WatchedSince = LastReturn;
    WatchedPresents = 0;
}

void ShowByClock(const WindowClock& clock, const WindowPresents& presents) {
    const int64_t at = TakeFrameDue(Pace, clock.now(), clock.unitsPerSecond / FramesPerSecond);
    clock.sleepUntil(at);
    presents.pumpEvents();
    if (!FrameIsPresented(Pace.frame, ClockedSyncHz()))
        return;
    presents.present(false);
    LogPresent(clock, SettingMilliHz > 0 ? at : clock.now(), Shown);
}

}  // namespace

void SetWindowDisplay(int64_t refreshMilliHz, bool presentsWait) {
    ReportedMilliHz = refreshMilliHz;
    ReportedWait = presentsWait;
    SettingMilliHz = RefreshSetting();
    if (SettingMilliHz > 0) {
        refreshMilliHz = SettingMilliHz;
        presentsWait = true;
    }
    // The setting's refreshes are waited for here; a display's own sync only where it waits.
    const bool waits = presentsWait && (SettingMilliHz > 0 || !SyncDoesNotWait);
    const int lock = waits ? RefreshesPerFrame(refreshMilliHz) : 0;
    if (lock != Lock || refreshMilliHz != RefreshMilliHz) {
        // Either way the next frame is the one after the last shown, at the new pace's next
        // moment: the clock begins afresh, a lock at the next refresh.
        Pace.started = false;
        LockStarted = false;
    }
    RefreshMilliHz = refreshMilliHz;
    PresentsWait = waits;
    Lock = lock;
}

bool DisplayCheckDue(const WindowClock& clock) {
    const int64_t now = clock.now();
    if (now < NextCheck)
        return false;
    NextCheck = now + clock.unitsPerSecond;
    return true;
}

int ClockedSyncHz() {
    return PresentsWait && Lock == 0 ? static_cast<int>(RefreshMilliHz / 1000) : 0;
}

bool LockedToDisplay() {
    return Lock > 0;
}

void NoteFirstPresent(const WindowClock& clock) {
    // A window opened anew trusts its display's sync again until it is found out.
    if (SyncDoesNotWait) {
        SyncDoesNotWait = false;
        SetWindowDisplay(ReportedMilliHz, ReportedWait);
    }
    FirstPresent = clock.now();
    NextCheck = FirstPresent + clock.unitsPerSecond;
    Shown = 0;
    Pace.started = false;
    LockStarted = false;
    LogPresent(clock, FirstPresent, 0);
}

uint32_t ShowPacedFrame(const WindowClock& clock, const WindowPresents& presents) {
    ++Shown;
    if (Lock > 0 && SettingMilliHz > 0)
        ShowAtSettingsRefresh(clock, presents);
    else if (Lock > 0)
        ShowAtDisplaysRefresh(clock, presents);
    else
        ShowByClock(clock, presents);
    return Shown;
}

void WaitOneFrame(const WindowClock& clock) {
    clock.sleepUntil(TakeFrameDue(Pace, clock.now(), clock.unitsPerSecond / FramesPerSecond));
}
