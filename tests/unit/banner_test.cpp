// The banner's tables and where DrawBanner puts its blocks, in a local work screen.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <vector>

#include "raster/raster.h"
#include "text/banner.h"

namespace {

// What the work screen holds before the call, so that every pixel written shows.
constexpr uint8_t Untouched = 7;

// Points the global WorkScreen at a buffer of its own for each test, so DrawBanner can run without
// a display and its output can be read back pixel by pixel. Draw refills the buffer, calls
// DrawBanner and returns a copy; the tests then compare that copy with positions from CellX and
// CellY, the letters in BannerPicture and the shades in BevelBlock. Two plain tests check those
// tables on their own, since the drawing tests take their expected values from them. SetUp must
// run before Draw, and TearDown puts the old pointer back.
class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = WorkScreen;
        WorkScreen = screen.data();
    }
    // The vector dies with the fixture, so leaving WorkScreen pointing into it would hand later
    // tests freed memory.
    void TearDown() override { WorkScreen = saved; }

    // Returns a copy, so a test can keep one picture while a second call overwrites the buffer.
    // The fill reuses the same storage, which keeps the pointer in WorkScreen valid.
    std::vector<uint8_t> Draw(int16_t offset) {
        std::fill(screen.begin(), screen.end(), Untouched);
        DrawBanner(offset);
        return screen;
    }
    static uint8_t At(const std::vector<uint8_t>& s, int x, int y) { return s[y * 320 + x]; }
    // Cells count from 1 but the table from 0, hence the two subtractions.
    static bool Filled(int i, int j) { return BannerPicture[i - 1][j - 1] == 'O'; }
    // The top left pixel of cell (row i, column j), both counted from 1.
    static int CellX(int j) { return 5 * j + 37; }
    // Rows step by 4 though a block is 5 high, so stacked cells overlap by one row; columns step
    // by the full 5 and never overlap.
    static int CellY(int i, int offset) { return 4 * i + 1 + offset; }

    std::vector<uint8_t> screen = std::vector<uint8_t>(ScreenBytes, Untouched);
    FrameBuffer saved;
};

TEST(BannerPicture, HoldsEightLettersOneEmptyColumnApart) {
    for (int i = 0; i < BannerRows; ++i) {
        // Fatal on purpose: the loops below index the row up to BannerColumns, which a shorter
        // string would not cover.
        ASSERT_EQ(strlen(BannerPicture[i]), size_t(BannerColumns)) << "row " << i + 1;
        for (int j = 0; j < BannerColumns; ++j)
            ASSERT_TRUE(BannerPicture[i][j] == 'O' || BannerPicture[i][j] == ' ')
                << "row " << i + 1 << " column " << j + 1;
        // Columns 6, 12, 18 and so on, counted from 1, are the gaps between letters.
        for (int j = 6; j < BannerColumns; j += 6)
            EXPECT_EQ(BannerPicture[i][j - 1], ' ') << "row " << i + 1 << " column " << j;
    }
    // Each letter's 5 x 5 cells reach its first and last column and its top and bottom row.
    for (int letter = 0; letter < 8; ++letter) {
        bool left = false, right = false, top = false, bottom = false;
        for (int k = 0; k < 5; ++k) {
            left = left || BannerPicture[k][6 * letter] == 'O';
            right = right || BannerPicture[k][6 * letter + 4] == 'O';
            top = top || BannerPicture[0][6 * letter + k] == 'O';
            bottom = bottom || BannerPicture[4][6 * letter + k] == 'O';
        }
        EXPECT_TRUE(left && right && top && bottom) << "letter " << letter + 1;
    }
}

TEST(BevelBlock, IsARingOf240RoundACentreLitFromTheTopLeft) {
    const uint8_t want[5][5] = {{240, 240, 240, 240, 240},
                                {240, 250, 250, 250, 240},
                                {240, 250, 255, 245, 240},
                                {240, 250, 245, 245, 240},
                                {240, 240, 240, 240, 240}};
    for (int k = 0; k < 5; ++k)
        for (int l = 0; l < 5; ++l) {
            EXPECT_EQ(BevelBlock[k][l], want[k][l]) << "row " << k + 1 << " column " << l + 1;
            // Light from the top left treats rows and columns alike, so swapping them must give
            // the same shade.
            EXPECT_EQ(BevelBlock[k][l], BevelBlock[l][k]) << "not symmetric at " << k + 1 << "," << l + 1;
        }
}

// The banner spans columns 42 to 276 and 21 rows from offset + 5, reaching all four edges.
TEST_F(BannerTest, StaysInsideItsBoxAndReachesEveryEdge) {
    for (const int16_t offset : {0, 3, 150}) {
        const std::vector<uint8_t> s = Draw(offset);
        // Starting values beyond the opposite edges: if nothing were drawn, left would stay 320
        // and right -1, and the checks below would fail.
        int left = 320, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const uint8_t c = At(s, x, y);
                if (c == Untouched)
                    continue;
                ASSERT_TRUE(c == 240 || c == 245 || c == 250 || c == 255)
                    << "colour " << int(c) << " at " << x << "," << y;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_EQ(left, 42) << "offset " << offset;
        EXPECT_EQ(right, 276) << "offset " << offset;
        EXPECT_EQ(top, offset + 5) << "offset " << offset;
        EXPECT_EQ(bottom, offset + 25) << "offset " << offset;
    }
}

// Every filled cell shows the whole bevelled block; the stacked cells' shared row is 240 in
// both, so the lower one overwriting it changes nothing. Empty cells keep the backdrop.
TEST_F(BannerTest, FilledCellsShowTheBlockAndEmptyCellsTheBackdrop) {
    const int16_t offset = 60;
    const std::vector<uint8_t> s = Draw(offset);
    std::vector<uint8_t> want(ScreenBytes, Untouched);
    // Rows run downwards, so a lower block overwrites the row it shares. At offset 60, cell (1, 1)
    // covers rows 65 to 69 and cell (2, 1) starts at 69.
    for (int i = 1; i <= BannerRows; ++i)
        for (int j = 1; j <= BannerColumns; ++j)
            if (Filled(i, j))
                for (int k = 0; k < 5; ++k)
                    for (int l = 0; l < 5; ++l)
                        want[(CellY(i, offset) + k) * 320 + CellX(j) + l] = BevelBlock[k][l];
    for (int p = 0; p < ScreenBytes; ++p)
        ASSERT_EQ(s[p], want[p]) << "at " << p % 320 << "," << p / 320;
}

TEST_F(BannerTest, StackedCellsShareOneRowOf240) {
    const int16_t offset = 0;
    const std::vector<uint8_t> s = Draw(offset);
    int pairs = 0;
    for (int i = 1; i < BannerRows; ++i)
        for (int j = 1; j <= BannerColumns; ++j) {
            if (!Filled(i, j) || !Filled(i + 1, j))
                continue;
            ++pairs;
            // The upper block's last row is the lower one's first: for i = 1 at offset 0, 5 + 4 =
            // 9 and CellY(2, 0) = 9.
            const int shared = CellY(i, offset) + 4;
            EXPECT_EQ(shared, CellY(i + 1, offset));
            for (int x = CellX(j); x < CellX(j) + 5; ++x)
                EXPECT_EQ(At(s, x, shared), 240) << "cells " << i << "," << j << " and below";
            // The pair stands nine rows high: 240 above and below it are the ring's.
            EXPECT_EQ(At(s, CellX(j) + 2, CellY(i, offset)), 240);
            EXPECT_EQ(At(s, CellX(j) + 2, CellY(i, offset) + 8), 240);
        }
    // Without a single pair the loop would check nothing and still pass.
    EXPECT_GT(pairs, 0);
}

TEST_F(BannerTest, NeighbouringCellsMeetInTwo240Columns) {
    const std::vector<uint8_t> s = Draw(0);
    int pairs = 0;
    for (int i = 1; i <= BannerRows; ++i)
        for (int j = 1; j < BannerColumns; ++j) {
            if (!Filled(i, j) || !Filled(i, j + 1))
                continue;
            ++pairs;
            for (int y = CellY(i, 0); y < CellY(i, 0) + 5; ++y) {
                // Cell 1 ends at column 46 and cell 2 starts at 47, so both rings stay visible
                // side by side.
                EXPECT_EQ(At(s, CellX(j) + 4, y), 240);
                EXPECT_EQ(At(s, CellX(j + 1), y), 240);
            }
        }
    EXPECT_GT(pairs, 0);
}

TEST_F(BannerTest, EveryCellIsLitFromTheTopLeft) {
    const int16_t offset = 150;
    const std::vector<uint8_t> s = Draw(offset);
    for (int i = 1; i <= BannerRows; ++i)
        for (int j = 1; j <= BannerColumns; ++j) {
            if (!Filled(i, j))
                continue;
            // The centre and its four neighbours lie inside the ring, out of reach of the row that
            // stacked blocks share.
            const int x = CellX(j) + 2, y = CellY(i, offset) + 2;
            EXPECT_EQ(At(s, x, y), 255) << "centre of cell " << i << "," << j;
            EXPECT_EQ(At(s, x + 1, y), 245) << "right of centre, cell " << i << "," << j;
            EXPECT_EQ(At(s, x, y + 1), 245) << "below centre, cell " << i << "," << j;
            EXPECT_EQ(At(s, x - 1, y), 250) << "left of centre, cell " << i << "," << j;
            EXPECT_EQ(At(s, x, y - 1), 250) << "above centre, cell " << i << "," << j;
        }
}

TEST_F(BannerTest, RaisingTheOffsetBy3MovesEveryPixelDown3) {
    // The last pair is 147 and 150, whose lowest rows are 172 and 175, so no part of the banner
    // leaves the screen and every pixel has a counterpart.
    for (int16_t offset = 0; offset <= 147; offset += 3) {
        const std::vector<uint8_t> upper = Draw(offset);
        const std::vector<uint8_t> lower = Draw(static_cast<int16_t>(offset + 3));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                // The top three rows have no row to come from, so they must still hold the
                // backdrop.
                const uint8_t moved = y >= 3 ? At(upper, x, y - 3) : Untouched;
                ASSERT_EQ(At(lower, x, y), moved) << "offset " << offset + 3 << " at " << x << "," << y;
            }
    }
}

}  // namespace
