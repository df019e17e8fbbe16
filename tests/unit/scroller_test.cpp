// The scroller's counters, glyph loads and band contents step by step, on the real message and
// on small fixture texts, in a local backdrop.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "raster/raster.h"
#include "text/scroller.h"

namespace {

constexpr int BandTop = 181;
constexpr int BandBottom = 196;
// What the backdrop holds outside the band, a different byte in every column of a row, so that
// any write or move there shows.
uint8_t Sentinel(int x, int y) { return static_cast<uint8_t>(x + 3 * y + 1); }

bool SameAsGlyph(char c) {
    return memcmp(GlyphCell, FontGlyphs[GlyphNumber(static_cast<uint8_t>(c))], sizeof GlyphCell) == 0;
}

char MessageCharacter(int position) {
    return ScrollMessage[(position - 1) / SegmentLength][(position - 1) % SegmentLength];
}

class ScrollerTest : public ::testing::Test {
protected:
    static std::vector<uint8_t> SentinelScreen() {
        std::vector<uint8_t> screen(ScreenBytes);
        for (int p = 0; p < ScreenBytes; ++p)
            screen[p] = Sentinel(p % 320, p / 320);
        return screen;
    }
    void SetUp() override {
        savedScreen = BackdropScreen;
        memcpy(savedMessage, ScrollMessage, sizeof savedMessage);
        ClearBand();
        BackdropScreen = backdrop.data();
    }
    void TearDown() override {
        BackdropScreen = savedScreen;
        memcpy(ScrollMessage, savedMessage, sizeof savedMessage);
    }

    // Scrolls text instead of the message: it opens segment 1 and the rest is spaces, or each
    // segment is filled with its own character.
    void UseText(const std::string& text) {
        for (int s = 0; s < 4; ++s)
            fixture[s] = std::string(SegmentLength, ' ');
        fixture[0].replace(0, text.size(), text);
        for (int s = 0; s < 4; ++s)
            ScrollMessage[s] = fixture[s].c_str();
    }
    void UseSegmentLetters(const char letters[4]) {
        for (int s = 0; s < 4; ++s) {
            fixture[s] = std::string(SegmentLength, letters[s]);
            ScrollMessage[s] = fixture[s].c_str();
        }
    }

    // The band as the picture loader leaves it, colour 0.
    void ClearBand() {
        for (int y = BandTop; y <= BandBottom; ++y)
            memset(&backdrop[y * 320], 0, 320);
    }
    static void Steps(int n) {
        for (int k = 0; k < n; ++k)
            ScrollStep();
    }
    uint8_t At(int x, int y) const { return backdrop[y * 320 + x]; }

    // The band after n steps of glyphs drawn one after another: step k's column stands at
    // x = 318 - (n - k), and the last one at 319 too.
    static std::vector<uint8_t> ExpectedBand(const std::string& glyphs, int n) {
        std::vector<uint8_t> band(16 * 320, 0);
        for (int k = 1; k <= n; ++k) {
            const int g = GlyphNumber(static_cast<uint8_t>(glyphs[(k - 1) / 10]));
            const int column = (k - 1) % 10;
            const int x = 318 - (n - k);
            for (int r = 0; r < 16; ++r) {
                band[r * 320 + x] = static_cast<uint8_t>(FontGlyphs[g][r][column] + 200);
                if (k == n)
                    band[r * 320 + 319] = band[r * 320 + x];
            }
        }
        return band;
    }
    std::vector<uint8_t> Band() const {
        return std::vector<uint8_t>(backdrop.begin() + BandTop * 320,
                                    backdrop.begin() + (BandBottom + 1) * 320);
    }

    std::vector<uint8_t> backdrop = SentinelScreen();
    std::string fixture[4];
    FrameBuffer savedScreen;
    const char* savedMessage[4];
};

TEST_F(ScrollerTest, ResetStartsAtTheFirstCharacter) {
    glyphColumn = charIndex = messagePos = 77;
    ResetScroller();
    EXPECT_EQ(glyphColumn, 1);
    EXPECT_EQ(charIndex, 1);
    EXPECT_EQ(messagePos, 1);
    EXPECT_TRUE(SameAsGlyph(MessageCharacter(1)));
}

TEST_F(ScrollerTest, FirstStepDrawsTheOpeningSpaceAtBothRightColumns) {
    ResetScroller();
    ScrollStep();
    for (int y = BandTop; y <= BandBottom; ++y) {
        EXPECT_EQ(At(318, y), 211) << "row " << y;
        EXPECT_EQ(At(319, y), 211) << "row " << y;
        EXPECT_EQ(At(317, y), 0) << "row " << y;
    }
}

struct CounterCase {
    int steps, glyphColumn, charIndex, messagePos;
};

// The counters at the turns of a character, a segment and the whole message; the glyph cell
// always holds the character messagePos names.
TEST_F(ScrollerTest, CountersTurnOverAtCharactersSegmentsAndTheEnd) {
    const CounterCase cases[] = {
        {0, 1, 1, 1},        {1, 2, 1, 1},        {9, 10, 1, 1},      {10, 1, 2, 2},
        {11, 2, 2, 2},       {2399, 10, 240, 240}, {2400, 1, 1, 241},  {4800, 1, 1, 481},
        {7190, 1, 240, 720}, {7200, 1, 1, 721},    {9590, 1, 240, 960}, {9599, 10, 240, 960},
        {9600, 1, 1, 1},     {9601, 2, 1, 1},      {19200, 1, 1, 1},
    };
    ResetScroller();
    int done = 0;
    for (const CounterCase& c : cases) {
        for (; done < c.steps; ++done) {
            ScrollStep();
            ASSERT_EQ(charIndex, (messagePos - 1) % SegmentLength + 1) << "after step " << done + 1;
        }
        EXPECT_EQ(glyphColumn, c.glyphColumn) << "after " << c.steps << " steps";
        EXPECT_EQ(charIndex, c.charIndex) << "after " << c.steps << " steps";
        EXPECT_EQ(messagePos, c.messagePos) << "after " << c.steps << " steps";
        EXPECT_TRUE(SameAsGlyph(MessageCharacter(messagePos))) << "after " << c.steps << " steps";
    }
}

TEST_F(ScrollerTest, EachGlyphScrollsInAsTenColumnsWithNoGap) {
    UseText("ZH@i7");
    ResetScroller();
    int done = 0;
    for (const int n : {1, 9, 10, 11, 20, 37, 50}) {
        Steps(n - done);
        done = n;
        ASSERT_EQ(Band(), ExpectedBand("ZH@i7", n)) << "after " << n << " steps";
    }
}

// The text creeps in from the right: nothing left of it is touched until the band is full.
TEST_F(ScrollerTest, TheBandFillsFromTheRightOneColumnAStep) {
    ResetScroller();
    for (int n = 1; n <= 319; ++n) {
        ScrollStep();
        for (int y = BandTop; y <= BandBottom; ++y)
            for (int x = 0; x <= 319; ++x) {
                const uint8_t c = At(x, y);
                if (x >= 319 - n)
                    ASSERT_TRUE(c == 211 || c == 255) << "after " << n << " steps at " << x << "," << y;
                else
                    ASSERT_EQ(c, 0) << "after " << n << " steps at " << x << "," << y;
            }
    }
}

// Through one whole repetition of the message.
TEST_F(ScrollerTest, RightTwoColumnsAgreeAndNothingOutsideTheBandIsWritten) {
    ResetScroller();
    for (int n = 1; n <= MessageLength * 10; ++n) {
        ScrollStep();
        for (int y = BandTop; y <= BandBottom; ++y)
            ASSERT_EQ(At(318, y), At(319, y)) << "after " << n << " steps, row " << y;
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (y >= BandTop && y <= BandBottom)
                ASSERT_TRUE(At(x, y) == 211 || At(x, y) == 255) << x << "," << y;
            else
                ASSERT_EQ(At(x, y), Sentinel(x, y)) << x << "," << y;
        }
}

struct LoadCase {
    int16_t charIndex, messagePos;
    char glyph;
};

TEST_F(ScrollerTest, LoadGlyphReadsTheSegmentThePositionSelects) {
    UseSegmentLetters("KLMN");
    const LoadCase cases[] = {
        {1, 1, 'K'},     {240, 240, 'K'}, {1, 241, 'L'},   {240, 480, 'L'},
        {1, 481, 'M'},   {240, 720, 'M'}, {1, 721, 'N'},   {240, 960, 'N'},
    };
    for (const LoadCase& c : cases) {
        LoadGlyphOf(' ');
        LoadGlyph(c.charIndex, c.messagePos);
        EXPECT_TRUE(SameAsGlyph(c.glyph)) << c.charIndex << ", " << c.messagePos;
    }
}

struct MissingGlyphCase {
    const char* name;
    std::string text;
    std::string seen;
};

TEST_F(ScrollerTest, ACharacterWithoutAGlyphRepeatsTheOneBefore) {
    const MissingGlyphCase cases[] = {
        {"lower-case letter other than i", "AbHi", "AAHi"},
        {"punctuation without a glyph", "Z-?H", "ZZZH"},
        {"codes above 127", "E\x80\xffH", "EEEH"},
        {"tab and control codes", "7\t\x01H", "777H"},
    };
    for (const MissingGlyphCase& c : cases) {
        UseText(c.text);
        ClearBand();
        ResetScroller();
        Steps(40);
        EXPECT_EQ(Band(), ExpectedBand(c.seen, 40)) << c.name;
    }
}

}  // namespace
