// The quad filler against its plain form, a division on every row, kept here as the reference:
// awkward quads and a sweep of generated ones must leave every byte of the screen the same.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "raster/raster.h"

namespace {

// The plain form: for every row, every edge that crosses it gives
// xA + ((y - yA) * (xB - xA)) / (yB - yA), truncated toward zero.
void PlainFillQuad(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
                   int16_t x4, int16_t y4, FrameBuffer buffer) {
    const int16_t ys[4] = {y1, y2, y3, y4};
    int16_t ytop = y1, ybottom = y1;
    for (int16_t y : ys) {
        ytop = y < ytop ? y : ytop;
        ybottom = y > ybottom ? y : ybottom;
    }
    if (ytop < 0)
        ytop = 0;
    if (ybottom > 199)
        ybottom = 199;
    if (ytop > 199 || ybottom < 0)
        return;
    const int16_t ax[4] = {x4, x1, x2, x3}, ay[4] = {y4, y1, y2, y3};
    const int16_t bx[4] = {x1, x2, x3, x4}, by[4] = {y1, y2, y3, y4};
    uint8_t colour = 207;
    for (int16_t y = ytop; y <= ybottom; ++y) {
        int32_t xmin = 320, xmax = -1;
        for (int e = 0; e < 4; ++e) {
            if (ay[e] == by[e])
                continue;
            if (y < (ay[e] < by[e] ? ay[e] : by[e]) || y > (ay[e] > by[e] ? ay[e] : by[e]))
                continue;
            const int32_t x = ax[e] + (static_cast<int32_t>(y - ay[e]) *
                                       (static_cast<int32_t>(bx[e]) - ax[e])) /
                                          (static_cast<int32_t>(by[e]) - ay[e]);
            xmin = x < xmin ? x : xmin;
            xmax = x > xmax ? x : xmax;
        }
        if (xmin < 0)
            xmin = 0;
        if (xmax > 319)
            xmax = 319;
        if (xmin <= xmax)
            FillSpan(static_cast<int16_t>(xmin), static_cast<int16_t>(xmax), y, colour, buffer);
        colour = static_cast<uint8_t>(colour == 210 ? 207 : colour + 1);
    }
}

struct Quad {
    int16_t x1, y1, x2, y2, x3, y3, x4, y4;
};

// A screen with guard bytes after it, all set to a pattern that neither filler writes.
constexpr size_t GuardBytes = 1536;
std::vector<uint8_t> BlankScreen() {
    std::vector<uint8_t> screen(ScreenBytes + GuardBytes);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i % 7);
    return screen;
}

// Empty when both fillers draw the same; otherwise the first differing byte.
std::string Difference(const Quad& q) {
    std::vector<uint8_t> plain = BlankScreen(), fast = BlankScreen();
    PlainFillQuad(q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4, plain.data());
    FillQuad(q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4, fast.data());
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != fast[i])
            return "byte " + std::to_string(i) + " (row " + std::to_string(i / 320) +
                   " column " + std::to_string(i % 320) + "): got " + std::to_string(fast[i]) +
                   ", want " + std::to_string(plain[i]);
    return "";
}

std::string Named(const Quad& q) {
    return "(" + std::to_string(q.x1) + "," + std::to_string(q.y1) + ") (" +
           std::to_string(q.x2) + "," + std::to_string(q.y2) + ") (" + std::to_string(q.x3) +
           "," + std::to_string(q.y3) + ") (" + std::to_string(q.x4) + "," +
           std::to_string(q.y4) + ")";
}

struct AwkwardQuad {
    const char* name;
    Quad quad;
};

const AwkwardQuad AwkwardQuads[] = {
    {"pointed corners top and bottom", {10, 10, 20, 20, 10, 30, 0, 20}},
    {"truncation toward zero on both sides", {10, 10, 7, 12, 10, 14, 20, 12}},
    {"crossings at exact halves", {100, 20, 101, 22, 100, 24, 99, 22}},
    {"exact halves on a long edge", {50, 0, 150, 200, 250, 0, 150, 100}},
    {"negative slopes, anticlockwise", {200, 40, 120, 60, 100, 150, 220, 90}},
    {"clockwise the same quad", {200, 40, 220, 90, 100, 150, 120, 60}},
    {"clipped at the top", {100, -37, 180, -5, 170, 40, 90, 25}},
    {"clipped at the bottom", {60, 170, 140, 185, 130, 240, 50, 231}},
    {"clipped top and bottom, taller than the screen", {150, -300, 170, -290, 160, 500, 140, 480}},
    {"clipped left, walking rows without drawing", {-80, 30, -10, 40, -20, 90, -70, 80}},
    {"clipped right", {300, 30, 400, 45, 390, 90, 310, 70}},
    {"across both sides", {-100, 100, 160, 90, 420, 110, 160, 120}},
    {"wholly above", {10, -50, 90, -40, 80, -1, 20, -10}},
    {"wholly below", {10, 200, 90, 210, 80, 260, 20, 250}},
    {"touching row 199 from below the screen", {10, 199, 90, 210, 80, 260, 20, 250}},
    {"touching row 0 from above", {10, -50, 90, -40, 80, 0, 20, -10}},
    {"edges clipped to their one last row", {10, -50, 90, -40, 80, 0, 20, 0}},
    {"edges clipped to their one first row", {20, 199, 80, 199, 90, 240, 10, 250}},
    {"long thin vertical sliver", {160, 0, 161, 0, 161, 199, 160, 199}},
    {"one-pixel-wide leaning sliver", {10, 0, 11, 0, 300, 199, 299, 199}},
    {"long thin horizontal sliver", {0, 100, 319, 101, 319, 102, 0, 101}},
    {"steep edges with tiny runs", {150, -20, 152, 220, 154, -20, 152, 100}},
    {"shallow edges with huge runs", {-2000, 100, 2000, 101, 2100, 103, -1900, 102}},
    {"huge spans over the whole screen", {-20000, -20000, 20000, -19000, 19000, 20000, -19000, 19500}},
    {"huge corners far off to one side", {-30000, 0, -29000, 199, -28000, 0, -29000, 100}},
    {"concave: a notch is filled in", {100, 50, 160, 120, 220, 50, 160, 170}},
    {"self-crossing bow tie", {80, 40, 240, 160, 240, 40, 80, 160}},
    {"all four corners in one row", {10, 50, 200, 50, 300, 50, 20, 50}},
    {"all four corners on one point", {77, 77, 77, 77, 77, 77, 77, 77}},
    {"a triangle: two corners shared", {100, 20, 200, 180, 200, 180, 20, 150}},
    {"corners on the screen's edges", {0, 0, 319, 0, 319, 199, 0, 199}},
    {"corners one beyond the edges", {-1, -1, 320, -1, 320, 200, -1, 200}},
    {"vertical edges", {30, 10, 30, 90, 60, 90, 60, 10}},
    {"three corners in a row, the middle between flat edges", {10, 40, 300, 40, 150, 40, 160, 90}},
    {"two opposite corners in one row", {100, 50, 150, 20, 200, 50, 150, 90}},
    {"corner rows one apart", {40, 60, 80, 61, 120, 62, 80, 63}},
    {"corner rows one apart, reversed", {40, 63, 80, 62, 120, 61, 80, 60}},
    {"a corner on the first visited row after the clip", {100, -20, 160, 0, 150, 60, 90, 30}},
    {"a corner on the last visited row before the clip", {100, 150, 160, 199, 150, 260, 90, 180}},
    {"a bow tie crossing between corner rows", {50, 10, 250, 110, 250, 10, 50, 111}},
};

TEST(FillQuadEquivalence, AwkwardQuadsDrawAsThePlainForm) {
    for (const AwkwardQuad& c : AwkwardQuads)
        EXPECT_EQ(Difference(c.quad), "") << c.name << " " << Named(c.quad);
}

// A fixed pseudo-random sequence, so that a failure names a quad that can be drawn again.
struct Generator {
    uint32_t state = 12345;
    int16_t Within(int lo, int hi) {
        state = state * 1103515245u + 12345u;
        return static_cast<int16_t>(lo + static_cast<int>((state >> 8) % (hi - lo + 1)));
    }
};

// Generated quads of three sizes: small ones near the screen's edges, the emblem's size, and
// large ones reaching far off the screen.
TEST(FillQuadEquivalence, GeneratedQuadsDrawAsThePlainForm) {
    const struct {
        int lo, hi;
    } ranges[] = {{-20, 40}, {-40, 360}, {-3000, 3000}};
    Generator g;
    int failures = 0;
    for (const auto& r : ranges) {
        for (int n = 0; n < 4000 && failures < 5; ++n) {
            const int16_t ox = g.Within(-20, 300), oy = g.Within(-20, 180);
            Quad q;
            int16_t* c = &q.x1;
            for (int k = 0; k < 8; k += 2) {
                c[k] = static_cast<int16_t>(ox + g.Within(r.lo, r.hi));
                c[k + 1] = static_cast<int16_t>(oy + g.Within(r.lo, r.hi));
            }
            const std::string difference = Difference(q);
            if (!difference.empty()) {
                ++failures;
                ADD_FAILURE() << Named(q) << ": " << difference;
            }
        }
    }
}

// The filler steps a convex outline's edges in fixed point up to a height of 255 rows and a
// reach of 8191 columns either way; around those limits, quads on both sides of them.
TEST(FillQuadEquivalence, QuadsAtTheLimitsOfTheSteppedEdgesDrawAsThePlainForm) {
    const struct {
        int height, reach;
    } limits[] = {{254, 300}, {255, 300}, {256, 300}, {120, 8191}, {255, 8192}, {200, 16000}};
    Generator g;
    int failures = 0;
    for (const auto& limit : limits) {
        for (int n = 0; n < 2000 && failures < 5; ++n) {
            // A kite: top and bottom corners limit.height apart, the side corners between.
            const int16_t top = g.Within(-60, 200);
            const int16_t bottom = static_cast<int16_t>(top + limit.height);
            Quad q = {g.Within(-limit.reach, limit.reach), top,
                      g.Within(-limit.reach, limit.reach), g.Within(top, bottom),
                      g.Within(-limit.reach, limit.reach), bottom,
                      g.Within(-limit.reach, limit.reach), g.Within(top, bottom)};
            const std::string difference = Difference(q);
            if (!difference.empty()) {
                ++failures;
                ADD_FAILURE() << Named(q) << ": " << difference;
            }
        }
    }
}

}  // namespace
