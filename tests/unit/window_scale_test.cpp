// The window's picture on the CPU: its 4:3 area in outputs of several shapes, the sharp scaling's
// taps at the sizes a window takes, and the drawn pixels against a plain bilinear reference.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "platform/native/scale.h"

namespace {

struct AreaCase {
    const char* name;
    int outputWidth, outputHeight;
    Area area;
};

// Bars share the leftover evenly: 1280 x 960 in 1280 x 1024 leaves 64 rows, so y is 32. In the odd
// case 700 * 4 / 3 is 933.33, cut to 933, and the 68 columns left put x at 34.
const AreaCase AreaCases[] = {
    {"the default window is all picture", 1280, 960, {0, 0, 1280, 960}},
    {"a taller screen has bars above and below", 1280, 1024, {0, 32, 1280, 960}},
    {"a wide screen has bars left and right", 1920, 1080, {240, 0, 1440, 1080}},
    {"the smallest window", 320, 240, {0, 0, 320, 240}},
    {"an odd size stays centred", 1001, 700, {34, 0, 933, 700}},
};

TEST(PictureArea, KeepsTheMonitorShapeCentred) {
    for (const AreaCase& c : AreaCases) {
        const Area a = PictureArea(c.outputWidth, c.outputHeight);
        EXPECT_EQ(a.x, c.area.x) << c.name;
        EXPECT_EQ(a.y, c.area.y) << c.name;
        EXPECT_EQ(a.width, c.area.width) << c.name;
        EXPECT_EQ(a.height, c.area.height) << c.name;
    }
}

struct TapsCase {
    int from, to;
};

// Widths and heights of the picture in windows and screens people have.
const TapsCase TapsCases[] = {
    {320, 320}, {320, 640}, {320, 1280}, {320, 1366}, {320, 1440}, {320, 2880}, {320, 1001},
    {200, 240}, {200, 480}, {200, 768}, {200, 960}, {200, 1000}, {200, 1080}, {200, 2160},
};

// From twice the frame's size on, every source pixel keeps a sharp core between its blended
// edges; below that (240 rows for 200) some rows are only ever blended, by any such scaling.
TEST(SharpTaps, EveryBlockSharpAndOfOneSizeWithinAPixel) {
    for (const TapsCase& c : TapsCases) {
        // The stricter checks below hang on this: 200 to 480 counts as twice, 200 to 240 does not.
        const bool twice = c.to >= 2 * c.from;
        std::vector<Tap> taps(c.to);
        SharpTaps(c.from, c.to, taps.data());
        std::vector<int> alone(c.from, 0);
        for (int i = 0; i < c.to; ++i) {
            const Tap t = taps[i];
            // A tap with a weight also reads the pixel after first, so that one must exist as
            // well; with weight 0, first may be the last source pixel.
            ASSERT_LT(t.first + (t.weight ? 1 : 0), c.from) << c.from << "->" << c.to << " at " << i;
            // Weights are 256ths of the next pixel, so a full 256 has to be written as first + 1
            // with weight 0.
            ASSERT_LT(t.weight, 256) << c.from << "->" << c.to << " at " << i;
            if (i > 0) {
                const Tap p = taps[i - 1];
                ASSERT_GE(t.first, p.first) << c.from << "->" << c.to << ": goes back at " << i;
                // From twice the size on, a blended pixel must have an unblended one on each side,
                // which keeps an edge one pixel wide.
                ASSERT_FALSE(twice && t.weight && p.weight) << c.from << "->" << c.to << ": two blended at " << i;
                ASSERT_LE(t.first - p.first, 1) << c.from << "->" << c.to << ": skips at " << i;
            }
            // Counts, for each source pixel, the output pixels that show it unmixed.
            if (t.weight == 0)
                ++alone[t.first];
        }
        EXPECT_EQ(taps[0].first, 0);
        // Together with the bound checked in the loop, this forces the last tap's weight to 0.
        EXPECT_EQ(taps[c.to - 1].first, c.from - 1);
        int fewest = c.to, most = 0;
        for (int n : alone) {
            fewest = n < fewest ? n : fewest;
            most = n > most ? n : most;
        }
        EXPECT_GE(fewest, twice ? 1 : 0) << c.from << "->" << c.to << ": a source pixel with no sharp pixel";
        EXPECT_LE(most - fewest, 1) << c.from << "->" << c.to << ": blocks of unequal size";
        // At a whole factor, such as 320 to 1280, even the one-pixel difference allowed above is
        // refused.
        if (c.to % c.from == 0) {
            EXPECT_EQ(most, fewest) << c.from << "->" << c.to << ": a whole factor blends";
        }
    }
}

// A frame of indices 0 to 255 in a pattern with edges everywhere, and colours of distinct bytes.
struct Fixture {
    std::vector<uint8_t> frame = std::vector<uint8_t>(FrameWidth * FrameHeight);
    uint32_t colours[256];
    Fixture() {
        // Neighbours never match: a step right adds 7, plus y / 5 where x reaches a multiple of 3,
        // and a step down adds 13, plus x / 3 at every fifth row. The cast keeps the sum modulo
        // 256.
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x)
                frame[y * FrameWidth + x] = static_cast<uint8_t>(x * 7 + y * 13 + (x / 3) * (y / 5));
        // Index 10 gives 0x0AF572FF. As 37 is odd, i * 37 % 256 takes each value once, so the
        // upper three bytes each identify the index by themselves.
        for (int i = 0; i < 256; ++i)
            colours[i] = static_cast<uint32_t>(i) << 24 | static_cast<uint32_t>(255 - i) << 16 |
                         static_cast<uint32_t>(i * 37 % 256) << 8 | 0xFF;
    }
    double channel(int x, int y, int shift) const {
        return colours[frame[y * FrameWidth + x]] >> shift & 0xFF;
    }
};

TEST(DrawScaled, MatchesBilinearOfTheTapsAndTouchesOnlyTheArea) {
    const Fixture f;
    const int sizes[][2] = {{1280, 960}, {640, 480}, {1440, 1080}, {333, 250}};
    for (const auto& size : sizes) {
        // The pitch counts pixels, not bytes; the 3 extra ones in each row catch writes past its
        // right end.
        const int width = size[0], height = size[1], pitch = width + 3;
        PictureScale scale;
        SetPictureSize(scale, width, height);
        std::vector<Tap> columns(width), rows(height);
        // The reference uses the same taps as the drawing, so this test judges the blending alone;
        // the taps have their own test above.
        SharpTaps(FrameWidth, width, columns.data());
        SharpTaps(FrameHeight, height, rows.data());
        // Its low byte 0x78 is far from the 0xFF every colour has, so a pixel left undrawn inside
        // the area fails too.
        const uint32_t untouched = 0x12345678;
        std::vector<uint32_t> out(static_cast<size_t>(pitch) * (height + 1), untouched);
        DrawScaled(scale, f.frame.data(), f.colours, out.data(), pitch);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const uint32_t got = out[static_cast<size_t>(y) * pitch + x];
                // columns has no entry from width on, so these pixels are checked and skipped
                // before any tap is looked up.
                if (x >= width) {
                    ASSERT_EQ(got, untouched) << width << "x" << height << " beyond the row at " << x << "," << y;
                    continue;
                }
                const Tap c = columns[x], r = rows[y];
                const double wx = c.weight / 256.0, wy = r.weight / 256.0;
                for (int shift = 0; shift < 32; shift += 8) {
                    auto at = [&](int dx, int dy) { return f.channel(c.first + dx, r.first + dy, shift); };
                    // The neighbour is read only when its weight is not zero, since first + 1 may
                    // lie outside the frame at the last column or row. With wx 0.5, wy 0.25, top
                    // pixels 100 and 200 and bottom pixels both 50, top is 150, bottom 50 and want
                    // 125.
                    const double top = at(0, 0) * (1 - wx) + (wx ? at(1, 0) * wx : 0);
                    const double bottom = wy ? at(0, 1) * (1 - wx) + (wx ? at(1, 1) * wx : 0) : 0;
                    const double want = top * (1 - wy) + bottom * wy;
                    ASSERT_LE(fabs((got >> shift & 0xFF) - want), 2.0)
                        << width << "x" << height << " at " << x << "," << y << " byte " << shift / 8;
                }
            }
        }
        for (int x = 0; x < pitch; ++x)
            ASSERT_EQ(out[static_cast<size_t>(height) * pitch + x], untouched) << "below the area";
    }
}

}  // namespace
