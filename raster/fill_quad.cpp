// The quad filler: one span per row between the leftmost and rightmost edge crossings, the
// stripe colour advancing on every row visited.
//
// A crossing is xA + ((y - yA) * (xB - xA)) / (yB - yA), truncated toward zero. Rather than
// divide on every row, each edge is walked once from its first visited row to its last, the
// quotient and its remainder stepped exactly (one division per edge), and its crossings folded
// into the rows' leftmost and rightmost columns; then the rows are filled. The pictures are the
// same, pixel for pixel, as from the division on every row (tests/unit/fill_quad_equivalence_test).
#include "raster/raster.h"

namespace {

constexpr uint8_t FirstStripeColour = 207;
constexpr uint8_t StripeColourLimit = 211;

// The leftmost and rightmost crossing of each screen row visited by the current call; only
// rows ytop to ybottom are set and read.
int16_t RowLeftmost[ScreenHeight];
int16_t RowRightmost[ScreenHeight];

int16_t Least(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t Greatest(int16_t a, int16_t b) { return a > b ? a : b; }

// Folds the crossings of the edge (xa, ya) -> (xb, yb) with rows ytop to ybottom into the rows'
// extremes. Over the edge's rows u = |y - ya| moves by one a row and the crossing is
// xa + sign(xb - xa) * floor(u * |xb - xa| / |yb - ya|), which is the truncated quotient because
// y - ya has the sign of yb - ya there. Going down the screen u grows when ya is the upper end
// and shrinks when it is the lower; for a shrinking u the remainder is kept mirrored
// (|dy| - 1 - r), so that both directions step the same way: the crossing moves by a whole part
// every row and by one more whenever the remainder passes |dy|.
void FoldEdge(int16_t xa, int16_t ya, int16_t xb, int16_t yb, int16_t ytop, int16_t ybottom) {
    if (ya == yb)
        return;
    const int16_t first = Greatest(Least(ya, yb), ytop);
    const int16_t last = Least(Greatest(ya, yb), ybottom);
    if (first > last)
        return;
    const int32_t dx = static_cast<int32_t>(xb) - xa;
    const int32_t dy = static_cast<int32_t>(yb) - ya;
    // Magnitudes in unsigned 32 bits: u * width stays exact for any corners.
    const uint32_t width = static_cast<uint32_t>(dx < 0 ? -dx : dx);
    const uint32_t height = static_cast<uint32_t>(dy < 0 ? -dy : dy);
    const uint32_t u = static_cast<uint32_t>(first > ya ? first - ya : ya - first);
    const uint32_t product = u * width;
    const uint32_t whole = product / height;
    uint32_t remainder = product % height;
    // The crossing moves right for an edge leaning right, left for one leaning left, and
    // backwards while u shrinks.
    int32_t side = dx < 0 ? -1 : 1;
    if (dy < 0) {
        side = -side;
        remainder = height - 1 - remainder;
    }
    int32_t x = dx < 0 ? xa - static_cast<int32_t>(whole) : xa + static_cast<int32_t>(whole);
    const int32_t step = side * static_cast<int32_t>(width / height);
    const uint32_t remainderStep = width % height;
    for (int16_t y = first;; ++y) {
        const int16_t crossing = static_cast<int16_t>(x);
        if (crossing < RowLeftmost[y])
            RowLeftmost[y] = crossing;
        if (crossing > RowRightmost[y])
            RowRightmost[y] = crossing;
        if (y == last)
            break;
        x += step;
        remainder += remainderStep;
        if (remainder >= height) {
            remainder -= height;
            x += side;
        }
    }
}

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

    for (int16_t y = ytop; y <= ybottom; ++y) {
        RowLeftmost[y] = ScreenWidth;
        RowRightmost[y] = -1;
    }
    // The edges, each from its first-named corner: (4 -> 1), (1 -> 2), (2 -> 3), (3 -> 4).
    FoldEdge(x4, y4, x1, y1, ytop, ybottom);
    FoldEdge(x1, y1, x2, y2, ytop, ybottom);
    FoldEdge(x2, y2, x3, y3, ytop, ybottom);
    FoldEdge(x3, y3, x4, y4, ytop, ybottom);

    uint8_t colour = FirstStripeColour;
    for (int16_t y = ytop; y <= ybottom; ++y) {
        int16_t xmin = RowLeftmost[y];
        int16_t xmax = RowRightmost[y];
        if (xmin < 0)
            xmin = 0;
        if (xmax > ScreenWidth - 1)
            xmax = ScreenWidth - 1;
        if (xmin <= xmax)
            FillSpan(xmin, xmax, y, colour, buffer);
        ++colour;
        if (colour >= StripeColourLimit)
            colour = FirstStripeColour;
    }
}
