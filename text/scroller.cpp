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
// A grey level g shows as palette index g + 200.
constexpr uint8_t GreyBase = 200;

// The colours of the glyph column the next step draws, into column step of each row of tail.
// Unrolled, a row is a load, an add and a store at fixed distances, with no loop around them.
void TakeColumn(uint8_t tail[GlyphHeight][MostStepsAtOnce + 1], int16_t step) {
#pragma GCC unroll 16
    for (int16_t r = 0; r < GlyphHeight; ++r)
        tail[r][step] = static_cast<uint8_t>(GlyphCell[r][glyphColumn - 1] + GreyBase);
}

// The counter tests run in this order on every step; the wrap of messagePos is tested before
// that of charIndex, and the load comes last, with the counters as they then stand.
void AdvanceCounters() {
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
    // The two are the same shape, so the glyph goes as one block move, the target's string
    // move, rather than a compiled loop of five instructions a byte every tenth step.
    __builtin_memcpy(GlyphCell, FontGlyphs[glyph], sizeof GlyphCell);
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

void ScrollStep() {
    ScrollSteps(1);
}

// One step draws its column c at 319 and moves bytes 1 to 319 of each row one place left, so c
// stands at 318 and 319. After n steps, bytes n to 318 of the band as it was stand at 0 to
// 318 - n, the n columns in the order drawn at 319 - n to 318, and the last at 319 too: one
// move and one store of n + 1 bytes a row, whatever n, the band's 16 rows in one ShiftRowsIn.
void ScrollSteps(int16_t steps) {
    uint8_t tail[GlyphHeight][MostStepsAtOnce + 1];
    for (int16_t step = 0; step < steps; ++step) {
        TakeColumn(tail, step);
        AdvanceCounters();
    }
#pragma GCC unroll 16
    for (int16_t r = 0; r < GlyphHeight; ++r)
        tail[r][steps] = tail[r][steps - 1];
    ShiftRowsIn(BackdropScreen, RowOffset(BandTop), GlyphHeight, static_cast<uint16_t>(steps),
                tail);
    NoteBackdropRows(BandTop, BandBottom);
}
