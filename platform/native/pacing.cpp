// The pace by the clock, and the frames a display is given, by whole-number arithmetic on the
// two rates, so that the choice is exact and the same on every run.
#include "platform/native/pacing.h"

#include <stdlib.h>

bool FrameIsPresented(uint32_t frame, int refreshHz) {
    if (refreshHz <= 0 || refreshHz >= FramesPerSecond)
        return true;
    // The first refresh at or after the frame, refresh k at k * 70 in units of 1 / (70 * rate)
    // seconds, frame n at n * rate: is it before the next frame?
    const uint64_t rate = static_cast<uint64_t>(refreshHz);
    const uint64_t refresh = (frame * rate + FramesPerSecond - 1) / FramesPerSecond;
    return refresh * FramesPerSecond < (frame + uint64_t{1}) * rate;
}

int64_t TakeFrameDue(FramePace& pace, int64_t now, int64_t period) {
    if (!pace.started || now > pace.nextDue + period) {
        pace.started = true;
        pace.nextDue = now;
        pace.frame = 0;
    } else {
        ++pace.frame;
    }
    const int64_t due = pace.nextDue;
    pace.nextDue += period;
    return due;
}

int RefreshesPerFrame(int64_t refreshMilliHz) {
    constexpr int64_t Wanted = FramesPerSecond * 1000;
    constexpr int64_t Slowest = 58000, Fastest = 86000;
    if (refreshMilliHz <= 0)
        return 0;
    // The display's rate over n falls as n grows: the nearest to 70 is at the whole number just
    // below refresh / 70 or just above it. |r / n - 70| against |r / m - 70|, cross-multiplied.
    int64_t n = refreshMilliHz / Wanted;
    if (n < 1)
        n = 1;
    const int64_t m = n + 1;
    const int64_t offN = refreshMilliHz > Wanted * n ? refreshMilliHz - Wanted * n : Wanted * n - refreshMilliHz;
    const int64_t offM = refreshMilliHz > Wanted * m ? refreshMilliHz - Wanted * m : Wanted * m - refreshMilliHz;
    if (offM * n < offN * m)
        n = m;
    if (refreshMilliHz < Slowest * n || refreshMilliHz > Fastest * n)
        return 0;
    return static_cast<int>(n);
}

int64_t RefreshSetting() {
    const char* text = getenv("LUMIVANE_REFRESH_HZ");
    if (!text)
        return 0;
    // Whole hertz and up to three decimals; anything else is no rate.
    int64_t milliHz = 0;
    int decimals = -1;
    for (const char* c = text; *c; ++c) {
        if (*c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (*c < '0' || *c > '9' || decimals == 3 || milliHz > 10000000)
            return 0;
        milliHz = milliHz * 10 + (*c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 3; ++d)
        milliHz *= 10;
    return milliHz;
}
