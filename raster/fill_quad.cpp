// The quad filler: one span per row between the leftmost and rightmost edge crossings, the
// stripe colour advancing on every row visited. The edge starts are inlined by force, as the
// rows are: the DOS build, which optimises for size, would call them several times a face.
//
// A crossing is xA + ((y - yA) * (xB - xA)) / (yB - yA), truncated toward zero. For an outline
// that only runs down from its top corner on both sides to its bottom corner, as every face of
// the emblem does, each row has one crossing on each side. The two sides are walked as chains of
// edges, each edge's crossings stepped from row to row in 16.16 fixed point, so a row costs one
// addition per side, one comparison and one span. The fixed point gives exactly the truncated
// quotient for edges up to 255 rows high (below), which covers every face the emblem shows.
// Any other outline (taller, far off the screen, or with a notch or a crossing in its height)
// is filled with the division on every row. The pictures are the same, pixel for pixel, as from
// the division on every row (tests/unit/fill_quad_equivalence_test).
// A target may fill the outlines within the columns that run down both sides in a routine of its
// own (TargetFillsQuads: the DOS build, where the compiled set-up of a face and the rows'
// bookkeeping cost as much as the stores); it does what FillBothSides does, and the DOS frame
// test holds its frames to the host's.
#include "raster/raster.h"

namespace {

int16_t Least(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t Greatest(int16_t a, int16_t b) { return a > b ? a : b; }

// The corners of the call; edge k runs from corner k to corner k + 1 (mod 4).
struct Outline {
    int16_t x[4], y[4];
};

int16_t Next(int16_t k) { return static_cast<int16_t>((k + 1) & 3); }

// What every row shares: the target, the offset of the row being visited, stepped by a row's
// width rather than formed from y, the place in the stripe of four colours, counted round by a
// mask rather than tested against the last colour, and the row's drawn span, which every span
// filled widens.
struct Rows {
    FrameBuffer buffer;
    uint16_t rowStart;
    uint8_t stripe;
    RowSpan* drawn;
};

// Moves on to the next row and its colour, whether the row was drawn or not.
[[gnu::always_inline]] inline void NextRow(Rows& rows) {
    rows.rowStart = static_cast<uint16_t>(rows.rowStart + ScreenWidth);
    rows.stripe = static_cast<uint8_t>((rows.stripe + 1) & (StripeColourCount - 1));
    ++rows.drawn;
}

// Fills the current row from xmin to xmax (half-open, as FillSpan) and moves on. Clipped when
// clip says it may be needed; unclipped, xmin <= xmax and both lie within the columns, so the
// row takes no test at all. Inlined by force: it runs on every row, and the DOS build, which
// optimises for size, would call it.
[[gnu::always_inline]] inline void FinishRow(Rows& rows, int16_t xmin, int16_t xmax,
                                             bool clip = true) {
    if (clip) {
        if (xmin < 0)
            xmin = 0;
        if (xmax > ScreenWidth - 1)
            xmax = ScreenWidth - 1;
    }
    if (!clip || xmin < xmax) {
        const uint16_t offset = static_cast<uint16_t>(rows.rowStart + xmin);
        const uint8_t colour = static_cast<uint8_t>(FirstStripeColour + rows.stripe);
        const uint16_t count = static_cast<uint16_t>(xmax - xmin);
        StoreRun(rows.buffer, offset, colour, count);
        WidenSpan(*rows.drawn, xmin, xmax);
    }
    NextRow(rows);
}

// The crossing of the edge (xa, ya) -> (xb, yb), ya != yb, with row y, as the plain division.
int16_t Crossing(int16_t xa, int16_t ya, int16_t xb, int16_t yb, int16_t y) {
    const int32_t product = static_cast<int32_t>(y - ya) * (static_cast<int32_t>(xb) - xa);
    return static_cast<int16_t>(xa + product / (static_cast<int32_t>(yb) - ya));
}

// Rows ytop to ybottom, every edge tested and divided on every row: the plain form, for the
// outlines with more than two crossings on some row.
void FillPlainly(Rows& rows, const Outline& q, int16_t ytop, int16_t ybottom) {
    for (int16_t y = ytop; y <= ybottom; ++y) {
        int16_t xmin = ScreenWidth, xmax = -1;
        for (int16_t a = 0; a < 4; ++a) {
            const int16_t b = Next(a);
            if (q.y[a] == q.y[b] || y < Least(q.y[a], q.y[b]) || y > Greatest(q.y[a], q.y[b]))
                continue;
            const int16_t x = Crossing(q.x[a], q.y[a], q.x[b], q.y[b], y);
            xmin = Least(xmin, x);
            xmax = Greatest(xmax, x);
        }
        FinishRow(rows, xmin, xmax);
    }
}

// One side of the outline, from the top corner down to the bottom corner: the edge being walked
// (from corner top in the side's direction), the row where it ends, and its crossing at the
// current row in 16.16 fixed point, which moves by delta a row.
struct Side {
    int16_t top, direction, bottomCorner, end;
    int32_t position, delta;
};

// The tallest edge and the widest reach of the corners that the fixed point serves. With
// u = |y - yA| running over 0 to h = |yB - yA| <= 255 and w = |xB - xA| < 16384, and
// S = ceil(w * 65536 / h), floor(u * S / 65536) = floor(u * w / h): the error u * (S / 65536 -
// w / h) is below h / 65536 < 1 / h, the least distance from u * w / h up to the next whole
// number. Corners within +-8191 keep every position inside 32 bits.
constexpr int16_t TallestFixedEdge = 255;
constexpr int16_t FixedReach = 8191;

// Starts the side's edge from corner upper down to corner lower, at most 255 rows, at row first,
// which lies on it. Its crossings are interpolated from the end the outline names first,
// (xa, ya): upper for the side that runs forwards round the corners, lower for the one that
// runs backwards. The crossing is xa + sign(xb - xa) * floor(u * w / h), the truncated
// quotient, since y - ya has the sign of yb - ya on the edge. Leaning left, the position holds
// xa + 65535 / 65536 - u * S / 65536, whose whole part is xa - floor(u * S / 65536).
[[gnu::always_inline]] inline void StartEdge(Side& s, const Outline& q, int16_t upper,
                                             int16_t lower, int16_t first) {
    const int16_t a = s.direction > 0 ? upper : lower, b = s.direction > 0 ? lower : upper;
    const int16_t xa = q.x[a], ya = q.y[a], xb = q.x[b], yb = q.y[b];
    const int32_t dx = static_cast<int32_t>(xb) - xa;
    const int32_t height = ya < yb ? yb - ya : ya - yb;
    const int32_t width = dx < 0 ? -dx : dx;
    const int32_t stride = (width * 65536 + height - 1) / height;
    const int32_t u = first > ya ? first - ya : ya - first;
    const bool leansLeft = dx < 0;
    const int32_t offset = u * stride;
    s.position = static_cast<int32_t>(xa) * 65536 + (leansLeft ? 65535 - offset : offset);
    // Going down the screen, u grows from the upper end and shrinks from the lower.
    s.delta = (leansLeft == (ya < yb)) ? -stride : stride;
    s.end = q.y[lower];
}

// The side's crossing at the current row: the whole part of its position.
[[gnu::always_inline]] inline int16_t Column(const Side& s) {
    return static_cast<int16_t>(s.position >> 16);
}

// Moves the side on from its edge, which ends on row y, to the next edge that reaches below it,
// skipping flat edges, and starts that edge at row y. A flat edge is never crossed, but its far
// corner is where the next edge starts, and so where that edge crosses row y. At the bottom
// corner there is no edge left: the side keeps its last crossing and never moves again.
[[gnu::always_inline]] inline void Settle(Side& s, const Outline& q, int16_t y) {
    for (;;) {
        const int16_t a = s.top, b = static_cast<int16_t>((a + s.direction) & 3);
        if (q.y[b] > y) {
            StartEdge(s, q, a, b, y);
            return;
        }
        if (b == s.bottomCorner) {
            s.end = ScreenHeight;
            return;
        }
        s.top = b;
    }
}

// True when the corner rows, read round the outline from the top corner, rise to the bottom
// corner and then fall back, so that every row has one crossing on each side, and the outline
// is no taller than the fixed point serves.
bool RunsDownBothSides(const Outline& q, int16_t top, int16_t bottom) {
    if (q.y[top] == q.y[bottom] || q.y[bottom] - q.y[top] > TallestFixedEdge)
        return false;
    for (int16_t k = top; k != bottom; k = Next(k))
        if (q.y[Next(k)] < q.y[k])
            return false;
    for (int16_t k = bottom; k != top; k = Next(k))
        if (q.y[Next(k)] > q.y[k])
            return false;
    return true;
}

// Puts the side on the first of its edges that reaches row ytop, an edge that is not flat and
// ends on ytop or below, started at ytop. An edge that ends on ytop itself is left at once.
[[gnu::always_inline]] inline void Begin(Side& s, const Outline& q, int16_t ytop) {
    for (;;) {
        const int16_t a = s.top, b = static_cast<int16_t>((a + s.direction) & 3);
        if (q.y[b] >= ytop && q.y[b] > q.y[a]) {
            StartEdge(s, q, a, b, ytop);
            return;
        }
        s.top = b;
    }
}

// Rows y to stop - 1, on none of which either side changes edge: two crossings a row. Unclipped,
// they are the target's one loop over a face's rows.
[[gnu::always_inline]] inline void WalkBothSides(Rows& rows, Side& forwards, Side& backwards,
                                                 int16_t y, int16_t stop, bool clip) {
    if (!clip) {
        uint8_t colour = static_cast<uint8_t>(FirstStripeColour + rows.stripe);
        FillFaceRows(rows.buffer, rows.rowStart, colour, FirstStripeColour, rows.drawn,
                     forwards.position, forwards.delta, backwards.position, backwards.delta,
                     static_cast<uint16_t>(stop - y));
        rows.stripe = static_cast<uint8_t>(colour - FirstStripeColour);
        return;
    }
    for (; y < stop; ++y) {
        const int16_t xf = Column(forwards), xb = Column(backwards);
        FinishRow(rows, Least(xf, xb), Greatest(xf, xb), clip);
        forwards.position += forwards.delta;
        backwards.position += backwards.delta;
    }
}

// Rows ytop to ybottom of an outline that runs down both sides from corner top to the lower
// corner bottom: the two sides, one walked forwards round the corners and one backwards. The
// rows between the corners' rows take two crossings each; on a row where a side changes edge,
// the new edge's crossing is folded in too. Crossings lie between their edges' corners, so
// only a quad reaching past the columns (clip) needs its rows clipped.
void FillBothSides(Rows& rows, const Outline& q, int16_t top, int16_t bottom, int16_t ytop,
                   int16_t ybottom, bool clip) {
    Side forwards, backwards;
    forwards.top = backwards.top = top;
    forwards.bottomCorner = backwards.bottomCorner = bottom;
    forwards.direction = 1;
    backwards.direction = -1;
    Begin(forwards, q, ytop);
    Begin(backwards, q, ytop);
    for (int16_t y = ytop;;) {
        const int16_t stop = Least(Least(forwards.end, backwards.end), ybottom);
        if (clip)
            WalkBothSides(rows, forwards, backwards, y, stop, true);
        else
            WalkBothSides(rows, forwards, backwards, y, stop, false);
        int16_t xmin = Least(Column(forwards), Column(backwards));
        int16_t xmax = Greatest(Column(forwards), Column(backwards));
        if (stop == forwards.end) {
            Settle(forwards, q, stop);
            xmin = Least(xmin, Column(forwards));
            xmax = Greatest(xmax, Column(forwards));
        }
        if (stop == backwards.end) {
            Settle(backwards, q, stop);
            xmin = Least(xmin, Column(backwards));
            xmax = Greatest(xmax, Column(backwards));
        }
        FinishRow(rows, xmin, xmax, clip);
        if (stop == ybottom)
            return;
        forwards.position += forwards.delta;
        backwards.position += backwards.delta;
        y = static_cast<int16_t>(stop + 1);
    }
}

}  // namespace

void FillQuad(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
              int16_t x4, int16_t y4, FrameBuffer buffer) {
    if (TargetFillsQuads && FillQuadDown(x1, y1, x2, y2, x3, y3, x4, y4, buffer, DrawnSpans))
        return;
    const Outline q = {{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    // One pass over the corners: the top and bottom corners and the columns they span.
    int16_t top = 0, bottom = 0, left = x1, right = x1;
    for (int16_t k = 1; k < 4; ++k) {
        if (q.y[k] < q.y[top])
            top = k;
        if (q.y[k] > q.y[bottom])
            bottom = k;
        left = Least(left, q.x[k]);
        right = Greatest(right, q.x[k]);
    }
    if (q.y[top] > ScreenHeight - 1 || q.y[bottom] < 0)
        return;
    const int16_t ytop = Greatest(q.y[top], 0);
    const int16_t ybottom = Least(q.y[bottom], static_cast<int16_t>(ScreenHeight - 1));

    Rows rows = {buffer, RowOffset(ytop), 0, DrawnSpans + ytop};
    const bool clip = left < 0 || right > ScreenWidth - 1;
    if (!(left >= -FixedReach && right <= FixedReach && RunsDownBothSides(q, top, bottom)))
        FillPlainly(rows, q, ytop, ybottom);
    else
        FillBothSides(rows, q, top, bottom, ytop, ybottom, clip);
}
