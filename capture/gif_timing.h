// The pace of a recording: the intro's 70 frames a second, and a GIF's, whose delays are whole
// hundredths of a second. A GIF holds every second shown frame, each for 3/100 s: every frame
// for the same time, so that the picture moves by the same step each time, and the run plays at
// 200/3 shown frames a second, 5% slower than 70 (2/70 s, 2.86/100, has no delay of its own).
// Browsers show delays under 2/100 s as 1/10 s, so one GIF frame a shown frame cannot be had.
#pragma once

#include <stdint.h>

constexpr uint32_t FramesPerSecond = 70;
constexpr uint32_t ShownFramesPerGifFrame = 2;
constexpr uint16_t GifDelayHundredths = 3;
