// The pace by the clock, and the frames a display is given, by whole-number arithmetic on the
// two rates, so that the choice is exact and the same on every run.
#include "platform/native/pacing.h"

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
