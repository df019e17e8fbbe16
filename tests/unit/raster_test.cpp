// The frame-buffer primitives on small cases whose every byte is checked.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "raster/raster.h"

namespace {

// Fresh buffers are filled with this byte before a primitive draws into them, and the whole buffer
// is then compared, so a write outside the expected run shows as well as a missing one. It must
// differ from the colours the tests draw with: 42, 7 and 99.
constexpr uint8_t Untouched = 0xEE;

struct Screen {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(ScreenBytes, Untouched);
    // The pointer is into the vector, so it holds only while this Screen lives.
    FrameBuffer buffer() { return bytes.data(); }
    uint8_t at(int x, int y) const { return bytes[y * 320 + x]; }
};

struct SpanCase {
    const char* name;
    int16_t x1, x2, y;
    int first, count;  // the byte offset of the first pixel written, and how many
};

// The host's StoreRun, which FillSpan is, stores a run in one of several ways by its length and
// place; each case takes one, and none may write a byte beside its run.
const SpanCase SpanCases[] = {
    {"an empty span writes nothing", 10, 10, 5, 0, 0},
    {"a run of 16 bytes or fewer leaves the bytes beside it as they were", 10, 13, 5,
     5 * 320 + 10, 3},
    {"a run of 16 bytes exactly", 10, 26, 5, 5 * 320 + 10, 16},
    {"17 to 32 bytes, in overlapping stores, end at the run's end", 10, 37, 5, 5 * 320 + 10, 27},
    {"more than 32 bytes in one block fill", 10, 60, 5, 5 * 320 + 10, 50},
    {"a full row stops at the row's end", 0, 320, 7, 7 * 320, 320},
    {"a short run within 16 bytes of the buffer's end stays inside it", 310, 320, 199,
     199 * 320 + 310, 10},
    {"the last row's run reaches the buffer's end", 300, 320, 199, 199 * 320 + 300, 20},
};

TEST(FillSpan, WritesExactlyTheHalfOpenRun) {
    for (const SpanCase& c : SpanCases) {
        Screen screen;
        FillSpan(c.x1, c.x2, c.y, 42, screen.buffer());
        for (int i = 0; i < ScreenBytes; ++i) {
            // x2 itself stays unwritten: 10 to 13 covers bytes 1610 to 1612. A count of 0 makes
            // this false for every byte.
            const bool inside = i >= c.first && i < c.first + c.count;
            ASSERT_EQ(screen.bytes[i], inside ? 42 : Untouched) << c.name << " at byte " << i;
        }
    }
}

TEST(PutPixel, WritesOneByteAtRowTimesWidthPlusColumn) {
    // For (5, 3) the offset is 3 * 320 + 5 = 965.
    const struct { int16_t x, y; int offset; } cases[] = {{0, 0, 0}, {319, 199, 63999}, {5, 3, 965}};
    for (const auto& c : cases) {
        Screen screen;
        PutPixel(c.x, c.y, 7, screen.buffer());
        for (int i = 0; i < ScreenBytes; ++i)
            ASSERT_EQ(screen.bytes[i], i == c.offset ? 7 : Untouched) << c.x << "," << c.y;
    }
}

TEST(FillAndCopy, FillScreenThenCopyLeavesBothBuffersEqual) {
    Screen a, b;
    FillScreen(a.buffer(), 99);
    CopyScreen(a.buffer(), b.buffer());
    EXPECT_EQ(a.bytes, std::vector<uint8_t>(ScreenBytes, 99));
    // b started as untouched bytes, so a copy that did nothing would fail here.
    EXPECT_EQ(b.bytes, a.bytes);
}

TEST(FillAndCopy, CopyIntoVideoMemoryTouchesOnlyItsFirst64000Bytes) {
    Screen source;
    for (int i = 0; i < ScreenBytes; ++i)
        source.bytes[i] = static_cast<uint8_t>(i * 7);
    // The 65536 - 64000 = 1536 bytes past the screen must still hold this value after the copy.
    memset(VideoMemory, 0x55, 65536);
    CopyScreen(source.buffer(), VideoMemory);
    EXPECT_EQ(memcmp(VideoMemory, source.bytes.data(), ScreenBytes), 0);
    for (int i = ScreenBytes; i < 65536; ++i)
        ASSERT_EQ(VideoMemory[i], 0x55) << i;
}

}  // namespace
