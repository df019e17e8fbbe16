// Which glyph draws which character: the match is exact and case-sensitive.
#include "text/scroller.h"

namespace {

// The punctuation glyphs 28 to 36, in glyph-number order.
constexpr char Punctuation[] = ".,'!()@*&";
constexpr int16_t FirstPunctuationGlyph = 28;

}  // namespace

// Glyph numbers do not follow character codes throughout: 'B' to 'H' give 2 to 8, 'i' 9, 'I' 10,
// 'J' to 'Z' 11 to 27.
int16_t GlyphNumber(uint8_t character) {
    if (character == 'A')
        return 0;
    if (character == ' ')
        return 1;
    if (character >= 'B' && character <= 'H')
        return static_cast<int16_t>(2 + (character - 'B'));
    if (character == 'i')
        return 9;
    if (character == 'I')
        return 10;
    if (character >= 'J' && character <= 'Z')
        return static_cast<int16_t>(11 + (character - 'J'));
    if (character >= '1' && character <= '9')
        return static_cast<int16_t>(37 + (character - '1'));
    if (character == '0')
        return 46;
    if (character == ':')
        return 47;
    // The closing zero ends the loop before it is compared, so character 0 gets -1 too.
    for (int16_t k = 0; Punctuation[k] != 0; ++k)
        if (character == static_cast<uint8_t>(Punctuation[k]))
            return static_cast<int16_t>(FirstPunctuationGlyph + k);
    // LoadGlyphOf returns early on a negative number, leaving the previous glyph in GlyphCell.
    return -1;
}
