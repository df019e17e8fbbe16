// Delays of the GIF frames.
#include "capture/gif_timing.h"

uint32_t HundredthsAt(uint32_t frames) {
    // frames * 100 / 70 + 1/2, rounded down, in whole numbers.
    return (frames * 200 + FramesPerSecond) / (2 * FramesPerSecond);
}

uint16_t GifDelay(uint32_t first, uint32_t end) {
    return static_cast<uint16_t>(HundredthsAt(end) - HundredthsAt(first));
}
