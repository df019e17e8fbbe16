// Which of the intro's frames a display that refreshes at its own rate is given. The intro
// composes 70 frames a second by the clock, as mode 13h refreshes; a display with vertical sync
// shows at each of its refreshes the latest frame presented before it. Needs no window system.
#pragma once

#include <stdint.h>

constexpr int FramesPerSecond = 70;

// Whether frame `frame` (composed at frame / 70 seconds) is to be presented to a display
// refreshing refreshHz times a second (refresh k at k / refreshHz seconds): only when a refresh
// falls before the next frame is composed, so that each refresh shows the latest frame and no
// frame is presented only to be replaced unseen, which with vertical sync would hold the clock
// back. Every frame is presented where the rate is unknown (0) or 70 and more.
bool FrameIsPresented(uint32_t frame, int refreshHz);
