// The pace of a GIF: hundredths of a second, carried over whole frames so that the delays add up
// to the time the shown frames take at 70 frames a second.
#pragma once

#include <stdint.h>

constexpr uint32_t FramesPerSecond = 70;

// The time from the start of the run to the end of the first `frames` shown frames, in
// hundredths of a second, rounded to the nearest.
uint32_t HundredthsAt(uint32_t frames);

// The delay of a GIF frame that stands for shown frames first to end - 1 (counted from 0):
// rounding the running total, not each delay, keeps the error from adding up.
uint16_t GifDelay(uint32_t first, uint32_t end);
