// The banner against its plain form, every pixel of every filled cell put one by one in the
// order of the loops over rows, columns, and the cell's columns and rows, kept here as the
// reference: at every offset the callers may pass, every byte of the screen must be the same.
#include <gtest/gtest.h>

#include <stddef.h>

#include <vector>

#include "raster/raster.h"
#include "text/banner.h"

namespace {

void PlainDrawBanner(int16_t yOffset) {
    for (int16_t i = 1; i <= BannerRows; ++i)
        for (int16_t j = 1; j <= BannerColumns; ++j)
            if (BannerPicture[i - 1][j - 1] == 'O')
                for (int16_t l = 1; l <= 5; ++l)
                    for (int16_t k = 1; k <= 5; ++k)
                        PutPixel(static_cast<int16_t>(5 * j + l + 36),
                                 static_cast<int16_t>(4 * i + k + yOffset),
                                 BevelBlock[k - 1][l - 1], WorkScreen);
}

// A screen in a pattern that no block colour repeats, so that a missing or stray byte shows.
std::vector<uint8_t> PatternedScreen() {
    std::vector<uint8_t> screen(ScreenBytes);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i % 13);
    return screen;
}

TEST(BannerEquivalence, EveryOffsetDrawsAsThePixelByPixelForm) {
    const FrameBuffer saved = WorkScreen;
    for (int16_t offset = -5; offset <= 174; ++offset) {
        std::vector<uint8_t> plain = PatternedScreen(), fast = PatternedScreen();
        WorkScreen = plain.data();
        PlainDrawBanner(offset);
        WorkScreen = fast.data();
        DrawBanner(offset);
        ASSERT_EQ(fast, plain) << "offset " << offset;
    }
    WorkScreen = saved;
}

}  // namespace
