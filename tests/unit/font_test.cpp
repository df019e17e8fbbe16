// The font table against its style rules, the character-to-glyph numbering, and the form of
// the greetings message.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "text/scroller.h"

namespace {

// Checks three things against one another: the pixels in FontGlyphs, the numbers GlyphNumber gives
// to character codes, and the segments in ScrollMessage. GlyphOrder is the reference list: a
// character's position in it is its expected number and names the glyph at that index of
// FontGlyphs. Pixel tests go by character through GlyphOf or by number straight to the table. Most
// message tests first join the segments with WholeMessage, so that words running over a segment's
// end are seen whole.
constexpr uint8_t Ink = 55;
constexpr uint8_t Background = 11;

// The whole message as one text of 960 characters.
std::string WholeMessage() {
    std::string text;
    // append with a count copies exactly SegmentLength characters without looking for the
    // terminator, so each segment has to be at least that long.
    for (const char* segment : ScrollMessage)
        text.append(segment, SegmentLength);
    return text;
}

// Returns a reference into the table, not a copy. GlyphNumber gives -1 for a character without a
// glyph, which would index before the table, so callers pass only characters from GlyphOrder.
const uint8_t (&GlyphOf(char c))[GlyphHeight][GlyphWidth] {
    return FontGlyphs[GlyphNumber(static_cast<uint8_t>(c))];
}

// A glyph as "#"/"." rows, for comparing with a drawn picture and for failure messages.
std::string Picture(char c) {
    std::string rows;
    for (int r = 0; r < GlyphHeight; ++r) {
        // Any level other than Ink is drawn as a dot, so a wrong level does not show here;
        // HoldsOnlyBackgroundAndInkLevels looks for those.
        for (int col = 0; col < GlyphWidth; ++col)
            rows += GlyphOf(c)[r][col] == Ink ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

std::string Rows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + '\n';
    return text;
}

// Every character of the table with its glyph number.
constexpr char GlyphOrder[] = "A BCDEFGHiIJKLMNOPQRSTUVWXYZ.,'!()@*&1234567890:";

TEST(GlyphNumber, NumbersEachCharacterAsTheTableGives) {
    // The subtraction drops the string's terminator. The 48 characters stand for glyphs 0 to 47: A
    // is 0, the space 1, B 2 and the colon 47.
    static_assert(sizeof(GlyphOrder) - 1 == GlyphCount);
    for (int g = 0; g < GlyphCount; ++g)
        EXPECT_EQ(GlyphNumber(static_cast<uint8_t>(GlyphOrder[g])), g) << "'" << GlyphOrder[g] << "'";
}

TEST(GlyphNumber, NoOtherCharacterHasAGlyph) {
    int withGlyph = 0;
    for (int code = 0; code < 256; ++code) {
        const int16_t g = GlyphNumber(static_cast<uint8_t>(code));
        if (g >= 0)
            ++withGlyph;
        else
            EXPECT_EQ(g, -1) << "code " << code;
    }
    // The test above finds GlyphCount different characters with numbers, so an equal total over
    // all 256 codes leaves no room for another.
    EXPECT_EQ(withGlyph, GlyphCount);
    for (const char c : {'a', 'h', 'j', 'z', '-', '?', '+', '"', '#', '/', ';', '\0'})
        EXPECT_EQ(GlyphNumber(static_cast<uint8_t>(c)), -1) << "code " << int(c);
}

TEST(Font, HoldsOnlyBackgroundAndInkLevels) {
    for (int g = 0; g < GlyphCount; ++g)
        for (int r = 0; r < GlyphHeight; ++r)
            for (int c = 0; c < GlyphWidth; ++c) {
                const uint8_t level = FontGlyphs[g][r][c];
                ASSERT_TRUE(level == Background || level == Ink)
                    << "glyph " << g << " row " << r + 1 << " column " << c + 1 << ": " << int(level);
            }
}

// Two background columns stand between neighbours; only the top of "Z" and the monogram,
// which is drawn in columns 2 to 10, reach column 10.
TEST(Font, OuterColumnsAreBackgroundButForTheTopOfZAndTheMonogram) {
    for (int g = 0; g < GlyphCount; ++g) {
        const char c = GlyphOrder[g];
        for (int r = 0; r < GlyphHeight; ++r) {
            EXPECT_EQ(FontGlyphs[g][r][0], Background) << "'" << c << "' row " << r + 1;
            // Index 9 is column 10. The monogram is exempt in every row, but Z only in its top
            // row, so the rest of Z is still checked.
            if (c != '&' && !(c == 'Z' && r == 0)) {
                EXPECT_EQ(FontGlyphs[g][r][9], Background) << "'" << c << "' row " << r + 1;
            }
        }
    }
    // The exemption above would also let a background pixel pass, so the ink is required here.
    EXPECT_EQ(GlyphOf('Z')[0][9], Ink) << "the top bar of Z runs on into column 10";
}

TEST(Font, CapitalsAndDigitsUseTheTopAndBottomRows) {
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        bool top = false, bottom = false;
        for (int col = 0; col < GlyphWidth; ++col) {
            top = top || GlyphOf(c)[0][col] == Ink;
            bottom = bottom || GlyphOf(c)[15][col] == Ink;
        }
        EXPECT_TRUE(top && bottom) << "'" << c << "'\n" << Picture(c);
    }
}

// The glyphs whose every pixel is given.
struct ExactGlyph {
    char character;
    std::string rows;
};

TEST(Font, GlyphsDrawnInFullMatchPixelForPixel) {
    const ExactGlyph cases[] = {
        {'A', Rows({"..######..", ".########.", ".###..###.", ".##....##.", ".##....##.",
                    ".##....##.", ".##....##.", ".########.", ".########.", ".##....##.",
                    ".##....##.", ".##....##.", ".##....##.", ".##....##.", ".##....##.",
                    ".##....##."})},
        {' ', Rows({"..........", "..........", "..........", "..........", "..........",
                    "..........", "..........", "..........", "..........", "..........",
                    "..........", "..........", "..........", "..........", "..........",
                    ".........."})},
        {'i', Rows({"..........", "....##....", "....##....", "..........", "..........",
                    "....##....", "....##....", "....##....", "....##....", "....##....",
                    "....##....", "....##....", "....##....", "....##....", "....##....",
                    "....##...."})},
        {':', Rows({"..........", "..........", "..........", "..........", "..##......",
                    "..##......", "..........", "..........", "..........", "..........",
                    "..##......", "..##......", "..........", "..........", "..........",
                    ".........."})},
        {'@', Rows({"..........", "..........", "..........", "..........", "..##..##..",
                    "..##..##..", "..........", "..........", "..........", ".##....##.",
                    ".##....##.", "...####...", "...####...", "..........", "..........",
                    ".........."})},
    };
    for (const ExactGlyph& c : cases)
        EXPECT_EQ(Picture(c.character), c.rows) << "'" << c.character << "'";
}

// The glyphs whose ink must keep to a box: rows and columns counted from 1, inclusive.
struct InkBox {
    char character;
    int top, bottom, left, right;
};

TEST(Font, PunctuationAndSignsKeepToTheirPlaces) {
    const InkBox cases[] = {
        {'.', 12, 16, 2, 4}, {',', 12, 16, 2, 4}, {'\'', 1, 4, 4, 6}, {'!', 1, 16, 5, 5},
        {'(', 1, 16, 2, 9}, {')', 1, 16, 2, 9}, {'*', 3, 12, 2, 9}, {'&', 3, 13, 2, 10},
    };
    for (const InkBox& c : cases) {
        int ink = 0;
        for (int r = 1; r <= GlyphHeight; ++r)
            for (int col = 1; col <= GlyphWidth; ++col) {
                // The box counts from 1 and the table from 0, so box column 5, as for the
                // exclamation mark, is index 4.
                if (GlyphOf(c.character)[r - 1][col - 1] != Ink)
                    continue;
                ++ink;
                EXPECT_TRUE(r >= c.top && r <= c.bottom && col >= c.left && col <= c.right)
                    << "'" << c.character << "' has ink at row " << r << " column " << col;
            }
        // A blank glyph breaks no bound in the loop, so the count has to catch it.
        EXPECT_GT(ink, 0) << "'" << c.character << "' is blank";
    }
}

TEST(Font, ParenthesesMirrorEachOther) {
    // With ten columns, index c of one glyph must equal index 9 - c of the other: 1 pairs with 8,
    // and 0 with 9.
    for (int r = 0; r < GlyphHeight; ++r)
        for (int c = 0; c < GlyphWidth; ++c)
            EXPECT_EQ(GlyphOf('(')[r][c], GlyphOf(')')[r][GlyphWidth - 1 - c])
                << "row " << r + 1 << " column " << c + 1;
}

TEST(Font, NoTwoGlyphsAlike) {
    for (int a = 0; a < GlyphCount; ++a)
        for (int b = a + 1; b < GlyphCount; ++b)
            EXPECT_NE(memcmp(FontGlyphs[a], FontGlyphs[b], sizeof FontGlyphs[a]), 0)
                << "'" << GlyphOrder[a] << "' and '" << GlyphOrder[b] << "'";
}

TEST(Message, IsFourSegmentsOfExactly240Characters) {
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(strlen(ScrollMessage[s]), size_t(SegmentLength)) << "segment " << s + 1;
}

TEST(Message, EveryCharacterHasAGlyph) {
    const std::string text = WholeMessage();
    for (size_t k = 0; k < text.size(); ++k)
        EXPECT_GE(GlyphNumber(static_cast<uint8_t>(text[k])), 0)
            << "character " << k + 1 << " '" << text[k] << "'";
}

TEST(Message, OpensWithOneSpaceAndClosesWith46) {
    const std::string text = WholeMessage();
    EXPECT_EQ(text.find_first_not_of(' '), 1u);
    // For 960 characters this is index 913, which leaves indexes 914 to 959, 46 spaces, after the
    // text.
    EXPECT_EQ(text.find_last_not_of(' '), size_t(MessageLength - 46 - 1));
}

// Within the text words stand one space apart and sections 3 to 14; a run of two spaces is
// neither. The seven sections leave six gaps.
TEST(Message, SectionsAreSeparatedByRunsOf3To14Spaces) {
    const std::string text = WholeMessage();
    const size_t first = 1, last = text.find_last_not_of(' ');
    int gaps = 0;
    // Stopping at last means a non-space character is still ahead, so find_first_not_of cannot
    // return npos.
    for (size_t k = first; k <= last;) {
        const size_t end = text.find_first_not_of(' ', k);
        // On a non-space character the run is 0 and k moves on by one. A run of 5 spaces at index
        // 20 gives end 25, counts as a gap, and k goes on from 25. A single space gives 1 and is
        // passed over uncounted.
        const size_t run = end - k;
        if (run >= 2) {
            EXPECT_TRUE(run >= 3 && run <= 14) << "a run of " << run << " spaces at character " << k + 1;
            ++gaps;
        }
        k = run == 0 ? k + 1 : end;
    }
    EXPECT_EQ(gaps, 6);
}

TEST(Message, ACutFallsInsideAWord) {
    const std::string text = WholeMessage();
    int inside = 0;
    // The cuts fall at 240, 480 and 720; index cut - 1 is the last character of one segment and
    // cut the first of the next.
    for (int cut = SegmentLength; cut < MessageLength; cut += SegmentLength)
        if (text[cut - 1] != ' ' && text[cut] != ' ')
            ++inside;
    EXPECT_GE(inside, 1);
}

TEST(Message, SmiliesAndTheClosingNotice) {
    const std::string text = WholeMessage();
    const size_t triple = text.find("@@@");
    ASSERT_NE(triple, std::string::npos);
    // The search starts one character on, so it also finds the overlapping triple inside a run of
    // four.
    EXPECT_EQ(text.find("@@@", triple + 1), std::string::npos) << "only one triple smiley";
    EXPECT_EQ(text.find("@@@@"), std::string::npos);
    const size_t last = text.find_last_not_of(' ');
    const std::string notice = "LUMIVANE * & ";
    // Counts back from the last non-space character: 4 for the year and 13 for the notice with its
    // closing space. With last at 913 the notice starts at 897 and the year fills 910 to 913.
    const size_t start = last + 1 - notice.size() - 4;
    EXPECT_EQ(text.substr(start, notice.size()), notice);
    for (size_t k = last - 3; k <= last; ++k)
        EXPECT_TRUE(text[k] >= '0' && text[k] <= '9') << "the year ends the notice";
    EXPECT_EQ(text[start - 1], ' ') << "the notice is a section of its own";
}

}  // namespace
