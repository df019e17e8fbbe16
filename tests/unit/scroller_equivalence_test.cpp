// Several scroller steps at once against their plain form, one step after another, each drawing
// its column pixel by pixel at x = 319 and moving 319 bytes of every band row, kept here as the
// reference: after every batch the backdrop, the glyph cell and the counters must be the same.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "raster/raster.h"
#include "text/scroller.h"

namespace {

struct Scroller {
    std::vector<uint8_t> backdrop;
    int16_t glyphColumn, charIndex, messagePos;
    uint8_t glyphCell[GlyphHeight][GlyphWidth];
};

Scroller Save(const std::vector<uint8_t>& backdrop) {
    Scroller s{backdrop, glyphColumn, charIndex, messagePos, {}};
    memcpy(s.glyphCell, GlyphCell, sizeof GlyphCell);
    return s;
}

void Restore(Scroller& s) {
    glyphColumn = s.glyphColumn;
    charIndex = s.charIndex;
    messagePos = s.messagePos;
    memcpy(GlyphCell, s.glyphCell, sizeof GlyphCell);
    BackdropScreen = s.backdrop.data();
}

bool Same(const Scroller& a, const Scroller& b) {
    return a.backdrop == b.backdrop && a.glyphColumn == b.glyphColumn &&
           a.charIndex == b.charIndex && a.messagePos == b.messagePos &&
           memcmp(a.glyphCell, b.glyphCell, sizeof a.glyphCell) == 0;
}

void PlainScrollStep() {
    for (int16_t r = 1; r <= GlyphHeight; ++r)
        PutPixel(319, static_cast<int16_t>(180 + r),
                 static_cast<uint8_t>(GlyphCell[r - 1][glyphColumn - 1] + 200), BackdropScreen);
    for (int16_t y = 181; y <= 196; ++y)
        memmove(&BackdropScreen[y * 320], &BackdropScreen[y * 320 + 1], 319);
    ++glyphColumn;
    if (glyphColumn >= 11) {
        ++charIndex;
        ++messagePos;
    }
    if (messagePos >= 961)
        messagePos = 1;
    if (charIndex >= 241)
        charIndex = 1;
    if (glyphColumn >= 11) {
        LoadGlyph(charIndex, messagePos);
        glyphColumn = 1;
    }
}

// A backdrop with a different byte almost everywhere, so that a stray write or move shows.
std::vector<uint8_t> PatternedBackdrop() {
    std::vector<uint8_t> screen(ScreenBytes);
    for (size_t p = 0; p < screen.size(); ++p)
        screen[p] = static_cast<uint8_t>(p * 7 + p / 320);
    return screen;
}

TEST(ScrollerEquivalence, BatchesOfStepsLeaveAllAsSingleSteps) {
    const FrameBuffer saved = BackdropScreen;
    ResetScroller();
    Scroller plain = Save(PatternedBackdrop()), batched = Save(PatternedBackdrop());
    // The main loop's batches of three past a whole turn of the message (9600 steps), then every
    // batch size in turn.
    std::vector<int16_t> batches(3300, 3);
    for (int round = 0; round < 40; ++round)
        for (int16_t n = 1; n <= MostStepsAtOnce; ++n)
            batches.push_back(n);
    int steps = 0;
    for (int16_t n : batches) {
        Restore(plain);
        for (int16_t k = 0; k < n; ++k)
            PlainScrollStep();
        plain = Save(plain.backdrop);
        Restore(batched);
        ScrollSteps(n);
        batched = Save(batched.backdrop);
        steps += n;
        ASSERT_TRUE(Same(batched, plain)) << "after " << steps << " steps, a batch of " << n;
    }
    BackdropScreen = saved;
}

}  // namespace
