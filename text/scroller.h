// The greetings scroller: a 10 x 16 bitmap font and a 960-character message moving leftwards
// through rows 181 to 196 of BackdropScreen, one pixel column per step.
#pragma once

#include "platform/platform.h"

constexpr int16_t GlyphCount = 48;
constexpr int16_t GlyphWidth = 10;
constexpr int16_t GlyphHeight = 16;
constexpr int16_t SegmentLength = 240;
constexpr int16_t MessageLength = 960;

// 48 glyphs of 16 rows x 10 columns of grey levels (11 background, 55 ink), glyph-number order.
extern const uint8_t (&FontGlyphs)[GlyphCount][GlyphHeight][GlyphWidth];
// The glyph number of each character code, or -1 for a character without a glyph.
int16_t GlyphNumber(uint8_t character);
// The message as four segments of exactly 240 characters. The segments are constant; the table
// of them is not, so that a test can scroll a fixture text through the real operations.
extern const char* ScrollMessage[4];

// A copy of the glyph being scrolled in.
extern uint8_t GlyphCell[GlyphHeight][GlyphWidth];
// The column of GlyphCell the next step draws (1-10), the place of the current character in its
// segment (1-240) and in the whole message (1-960).
extern int16_t glyphColumn;
extern int16_t charIndex;
extern int16_t messagePos;

// Called once, after the fly-in: the counters to the first character, its glyph loaded.
void ResetScroller();
// Fills GlyphCell with the glyph of character charIndex of the segment messagePos selects.
void LoadGlyph(int16_t charIndex, int16_t messagePos);
// Fills GlyphCell with the glyph of character, or leaves it as it is if character has none.
void LoadGlyphOf(uint8_t character);
// One step: draws one glyph column at x = 319, shifts the band one pixel left, and after every
// tenth column loads the next character.
void ScrollStep();
// steps steps (1 to MostStepsAtOnce) at once, leaving the band and the counters as that many
// ScrollStep calls would, with one shift of the band; the main loop makes its three this way.
constexpr int16_t MostStepsAtOnce = 8;
void ScrollSteps(int16_t steps);
