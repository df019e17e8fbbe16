// The quad filler: one span per row between the leftmost and rightmost edge crossings, the
// stripe colour advancing on every row visited.
#include "raster/raster.h"

namespace {

constexpr uint8_t FirstStripeColour = 207;
constexpr uint8_t StripeColourLimit = 211;

int16_t Least(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t Greatest(int16_t a, int16_t b) { return a > b ? a : b; }

}  // namespace

void FillQuad(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
              int16_t x4, int16_t y4, FrameBuffer buffer) {
    int16_t ytop = Least(Least(y1, y2), Least(y3, y4));
    int16_t ybottom = Greatest(Greatest(y1, y2), Greatest(y3, y4));
    if (ytop < 0)
        ytop = 0;
    if (ybottom > ScreenHeight - 1)
        ybottom = ScreenHeight - 1;
    if (ytop > ScreenHeight - 1 || ybottom < 0)
        return;

    // The edges in the order they are examined, each from its first-named corner A to B:
    // (4 -> 1), (1 -> 2), (2 -> 3), (3 -> 4).
    const int16_t ax[4] = {x4, x1, x2, x3};
    const int16_t ay[4] = {y4, y1, y2, y3};
    const int16_t bx[4] = {x1, x2, x3, x4};
    const int16_t by[4] = {y1, y2, y3, y4};
    int32_t dx[4], dy[4];
    for (int e = 0; e < 4; ++e) {
        dx[e] = static_cast<int32_t>(bx[e]) - ax[e];
        dy[e] = static_cast<int32_t>(by[e]) - ay[e];
    }

    uint8_t colour = FirstStripeColour;
    for (int16_t y = ytop; y <= ybottom; ++y) {
        int32_t xmin = ScreenWidth;
        int32_t xmax = -1;
        for (int e = 0; e < 4; ++e) {
            if (dy[e] == 0)
                continue;
            if (y < Least(ay[e], by[e]) || y > Greatest(ay[e], by[e]))
                continue;
            // C++ division truncates toward zero, which the outline's shape depends on.
            const int32_t x = ax[e] + (static_cast<int32_t>(y - ay[e]) * dx[e]) / dy[e];
            if (x < xmin)
                xmin = x;
            if (x > xmax)
                xmax = x;
        }
        if (xmin < 0)
            xmin = 0;
        if (xmax > ScreenWidth - 1)
            xmax = ScreenWidth - 1;
        if (xmin <= xmax)
            FillSpan(static_cast<int16_t>(xmin), static_cast<int16_t>(xmax), y, colour, buffer);
        ++colour;
        if (colour >= StripeColourLimit)
            colour = FirstStripeColour;
    }
}
