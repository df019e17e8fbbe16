// The frame buffers and everything that draws into them: whole-buffer fill and copy, single
// pixels, horizontal spans, and the quad filler. None of the primitives clips or checks; each
// caller keeps its coordinates on the screen. FillQuad is the one operation that clips.
#pragma once

#include "platform/platform.h"

// A frame buffer is 320 x 200 palette indices, row-major; pixel (x, y) is byte y * 320 + x.
constexpr int16_t ScreenWidth = 320;
constexpr int16_t ScreenHeight = 200;
constexpr uint16_t ScreenBytes = 64000;

// The two off-screen buffers, obtained and released by the program run. Each frame is composed
// in WorkScreen; BackdropScreen holds the picture and the scroller band.
extern FrameBuffer WorkScreen;
extern FrameBuffer BackdropScreen;

// Every byte of buffer becomes colour.
void FillScreen(FrameBuffer buffer, uint8_t colour);
// All 64000 bytes of destination become a copy of source.
void CopyScreen(FrameBuffer source, FrameBuffer destination);

// A frame's two copies: at its start WorkScreen becomes BackdropScreen again, and at its end
// WorkScreen is shown (ShowFrame) and so becomes what VideoMemory holds. Each copies only the
// rows' spans where the two can differ: where the last frame drew, where the backdrop changed
// since, and (for the show) where this frame drew. So everything that draws into WorkScreen
// widens DrawnSpans over what it writes, and whatever changes BackdropScreen calls
// NoteBackdropRows. ResetFrameCopies, before the first frame, makes the first copies whole.
void RestoreWorkScreen();
void ShowWorkScreen();
void ResetFrameCopies();
void NoteBackdropRows(int16_t top, int16_t bottom);

// The span of each row that the frame being composed has drawn into WorkScreen so far. A frame
// is composed from RestoreWorkScreen, which empties the table, to ShowWorkScreen; between a
// show and the next restore nothing draws.
extern RowSpan* DrawnSpans;

// Widens span to take in columns left .. right - 1 too (left <= right; an empty run still
// widens it to its column, which only ever copies a little more).
[[gnu::always_inline]] inline void WidenSpan(RowSpan& span, int16_t left, int16_t right) {
    if (left < span.left)
        span.left = left;
    if (right > span.right)
        span.right = right;
}

// The stripe's colours: row k of a quad's rows, counted from 0 at the first row visited, is
// FirstStripeColour + k mod StripeColourCount.
constexpr uint8_t FirstStripeColour = 207;
constexpr uint8_t StripeColourCount = 4;

// Fills the four-cornered outline (x1, y1) .. (x4, y4) one span per row, clipped to the screen,
// the rows striped in colours 207, 208, 209, 210, 207, ... from the first row visited. Widens
// DrawnSpans over every span it fills, whatever the buffer.
void FillQuad(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
              int16_t x4, int16_t y4, FrameBuffer buffer);

// The byte offset of the start of row y, formed without a multiplication.
inline uint16_t RowOffset(int16_t y) {
    const uint16_t row = static_cast<uint16_t>(y);
    return static_cast<uint16_t>((row << 8) + (row << 6));
}

// PutPixel and FillSpan are inline: the banner, the scroller and the quad filler call them for
// every pixel and every row, and a call costs more than the store. They are always inlined,
// since the DOS build optimises for size and would otherwise call them.

// Pixel (x, y) becomes colour; 0 <= x <= 319, 0 <= y <= 199.
[[gnu::always_inline]] inline void PutPixel(int16_t x, int16_t y, uint8_t colour,
                                            FrameBuffer buffer) {
    StoreByte(buffer, static_cast<uint16_t>(RowOffset(y) + x), colour);
}

// Pixels x1 .. x2 - 1 of row y become colour (half-open); 0 <= x1 <= x2 <= 320. The run is one
// StoreRun, which on DOS stores an odd byte, an odd word, then double words.
[[gnu::always_inline]] inline void FillSpan(int16_t x1, int16_t x2, int16_t y, uint8_t colour,
                                            FrameBuffer buffer) {
    StoreRun(buffer, static_cast<uint16_t>(RowOffset(y) + x1), colour,
             static_cast<uint16_t>(x2 - x1));
}
