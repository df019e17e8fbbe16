// The scroller's glyph cell and counters, and its three operations: reset, glyph load, step.
#include "text/scroller.h"

#include "raster/raster.h"

uint8_t GlyphCell[GlyphHeight][GlyphWidth];
int16_t glyphColumn;
int16_t charIndex;
int16_t messagePos;

namespace {

// Glyph row r lands on screen row BandTop - 1 + r.
constexpr int16_t BandTop = 181;
constexpr int16_t BandBottom = 196;
// The column every step draws; the shift then copies it to its left neighbour too.
constexpr int16_t RightEdge = 319;
// A grey level g shows as palette index g + 200.
constexpr uint8_t GreyBase = 200;

void DrawColumn() {
    for (int16_t r = 1; r <= GlyphHeight; ++r) {
        const uint8_t level = GlyphCell[r - 1][glyphColumn - 1];
        PutPixel(RightEdge, static_cast<int16_t>(BandTop - 1 + r),
                 static_cast<uint8_t>(level + GreyBase), BackdropScreen);
    }
}

// Byte 319 stays as it is, so the column just drawn stands at both 318 and 319.
void ShiftBand() {
    for (int16_t y = BandTop; y <= BandBottom; ++y) {
        const uint16_t row = RowOffset(y);
        MoveBytesWithin(BackdropScreen, static_cast<uint16_t>(row + 1), row, RightEdge);
    }
}

}  // namespace

void ResetScroller() {
    charIndex = 1;
    messagePos = 1;
    LoadGlyph(1, 1);
    glyphColumn = 1;
}

void LoadGlyphOf(uint8_t character) {
    const int16_t glyph = GlyphNumber(character);
    if (glyph < 0)
        return;
    for (int16_t r = 0; r < GlyphHeight; ++r)
        for (int16_t c = 0; c < GlyphWidth; ++c)
            GlyphCell[r][c] = FontGlyphs[glyph][r][c];
}

void LoadGlyph(int16_t place, int16_t position) {
    int16_t segment = 0;
    if (position > SegmentLength)
        segment = 1;
    if (position > 2 * SegmentLength)
        segment = 2;
    if (position > 3 * SegmentLength)
        segment = 3;
    LoadGlyphOf(static_cast<uint8_t>(ScrollMessage[segment][place - 1]));
}

// The counter tests run in this order on every step; the wrap of messagePos is tested before
// that of charIndex, and the load comes last, with the counters as they then stand.
void ScrollStep() {
    DrawColumn();
    ShiftBand();
    NoteBackdropRows(BandTop, BandBottom);
    ++glyphColumn;
    if (glyphColumn >= GlyphWidth + 1) {
        ++charIndex;
        ++messagePos;
    }
    if (messagePos >= MessageLength + 1)
        messagePos = 1;
    if (charIndex >= SegmentLength + 1)
        charIndex = 1;
    if (glyphColumn >= GlyphWidth + 1) {
        LoadGlyph(charIndex, messagePos);
        glyphColumn = 1;
    }
}
