// The quad filler on golden cases: which columns of which rows, in which stripe colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/raster.h"

namespace {

constexpr uint8_t Blank = 0;

struct Quad {
    int16_t x1, y1, x2, y2, x3, y3, x4, y4;
};

// A row's expected fill: columns first..last (inclusive) in colour; a row not listed is blank.
struct Row {
    int16_t y, first, last;
    uint8_t colour;
};

struct QuadCase {
    const char* name;
    Quad quad;
    std::vector<Row> rows;
};

std::vector<uint8_t> Fill(const Quad& q) {
    std::vector<uint8_t> screen(ScreenBytes, Blank);
    FillQuad(q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4, screen.data());
    return screen;
}

// Draws the expected picture and names the first difference, as "row y column x: got g, want w".
std::string Difference(const std::vector<uint8_t>& got, const std::vector<Row>& rows) {
    std::vector<uint8_t> want(ScreenBytes, Blank);
    for (const Row& r : rows)
        for (int x = r.first; x <= r.last; ++x)
            want[r.y * 320 + x] = r.colour;
    for (int i = 0; i < ScreenBytes; ++i)
        if (got[i] != want[i])
            return "row " + std::to_string(i / 320) + " column " + std::to_string(i % 320) +
                   ": got " + std::to_string(got[i]) + ", want " + std::to_string(want[i]);
    return "";
}

std::vector<Row> Rows(int16_t top, int16_t bottom, int16_t first, int16_t last) {
    std::vector<Row> rows;
    for (int16_t y = top; y <= bottom; ++y)
        rows.push_back({y, first, last, static_cast<uint8_t>(207 + (y - top) % 4)});
    return rows;
}

// The diamond (10, 10), (20, 20), (10, 30), (0, 20): rows 10 and 30 touch a corner and draw
// nothing; row 11 is columns 9 and 10 in 208, row 20 columns 0 to 19 in 209, row 29 columns 9
// and 10 in 210.
std::vector<Row> Diamond() {
    std::vector<Row> rows;
    for (int16_t y = 11; y <= 29; ++y) {
        const int16_t first = static_cast<int16_t>(y <= 20 ? 20 - y : y - 20);
        const int16_t last = static_cast<int16_t>((y <= 20 ? y : 40 - y) - 1);
        rows.push_back({y, first, last, static_cast<uint8_t>(207 + (y - 10) % 4)});
    }
    return rows;
}

const std::vector<QuadCase>& Cases() {
    static const std::vector<QuadCase> cases = {
        {"wholly above the screen draws nothing", {10, -20, 20, -20, 20, -5, 10, -1}, {}},
        {"wholly below the screen draws nothing", {10, 200, 20, 200, 20, 230, 10, 210}, {}},
        {"both extreme rows filled, right column not", {5, 5, 9, 5, 9, 8, 5, 8},
         Rows(5, 8, 5, 8)},
        {"a pointed corner's row uses its colour and draws nothing",
         {10, 10, 20, 20, 10, 30, 0, 20}, Diamond()},
        {"crossings truncate toward zero", {10, 10, 7, 12, 10, 14, 20, 12},
         {{11, 9, 14, 208}, {12, 7, 19, 209}, {13, 8, 14, 210}}},
        {"clipped above, the first visited row is 207", {100, -10, 110, -10, 110, 5, 100, 5},
         Rows(0, 5, 100, 109)},
        {"clipped right, column 319 never filled", {300, 50, 340, 50, 340, 52, 300, 52},
         Rows(50, 52, 300, 318)},
        {"wholly left of the screen draws nothing", {-50, 10, -20, 10, -20, 12, -50, 12}, {}},
        {"four corners on one row draw nothing", {10, 40, 30, 40, 50, 40, 20, 40}, {}},
        {"clockwise and anticlockwise fill alike", {5, 8, 9, 8, 9, 5, 5, 5}, Rows(5, 8, 5, 8)},
    };
    return cases;
}

TEST(FillQuad, GoldenCases) {
    for (const QuadCase& c : Cases())
        EXPECT_EQ(Difference(Fill(c.quad), c.rows), "") << c.name;
}

// A notch of a concave outline is filled in: each row between the extremes is one unbroken
// run from its leftmost to its rightmost crossing.
TEST(FillQuad, ConcaveOutlineRowsAreOneRunFromLeftmostToRightmostCrossing) {
    const std::vector<uint8_t> screen = Fill({0, 0, 10, 5, 20, 0, 10, 20});
    for (int y = 1; y < 5; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (screen[y * 320 + x] != Blank) {
                if (first < 0)
                    first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << "row " << y;
        for (int x = first; x <= last; ++x)
            ASSERT_NE(screen[y * 320 + x], Blank) << "row " << y << " has a gap at " << x;
    }
}

// Rows reaching off the screen: the products stay exact at the extremes the emblem produces.
TEST(FillQuad, TallQuadReachingBothEdgesFillsEveryScreenRow) {
    const std::vector<uint8_t> screen = Fill({40, -30, 280, -30, 280, 229, 40, 229});
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(screen[y * 320 + 40], 207 + y % 4) << y;
        EXPECT_EQ(screen[y * 320 + 279], 207 + y % 4) << y;
        EXPECT_EQ(screen[y * 320 + 280], Blank) << y;
    }
}

}  // namespace
