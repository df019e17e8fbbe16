// The intro's pace in a window: 70 frames a second by the clock, as mode 13h refreshes, and
// which of them a display that refreshes at its own rate is given (a display with vertical sync
// shows at each of its refreshes the latest frame presented before it). Needs no window system
// or clock of its own: each window brings its clock.
#pragma once

#include <stdint.h>

constexpr int FramesPerSecond = 70;

// Whether frame `frame` (composed at frame / 70 seconds) is to be presented to a display
// refreshing refreshHz times a second (refresh k at k / refreshHz seconds): only when a refresh
// falls before the next frame is composed, so that each refresh shows the latest frame and no
// frame is presented only to be replaced unseen, which with vertical sync would hold the clock
// back. Every frame is presented where the rate is unknown (0) or 70 and more.
bool FrameIsPresented(uint32_t frame, int refreshHz);

// Frames composed by a clock: when the next is due, in the clock's units, and the number of the
// one last taken since the pace began.
struct FramePace {
    bool started = false;
    int64_t nextDue = 0;
    uint32_t frame = 0;
};

// When the next frame is to be composed, now being the clock's time and period the length of a
// frame, both in the clock's units; the pace moves on by that frame. A frame that comes later
// than a whole period after it was due is due at once, and the pace begins afresh from it (frame
// 0) rather than hurrying through the frames it missed (a window held up by a drag, say).
int64_t TakeFrameDue(FramePace& pace, int64_t now, int64_t period);
