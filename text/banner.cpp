// Draws the block banner: every filled cell of the picture as one bevelled 5 x 5 block.
#include "text/banner.h"

#include "raster/raster.h"

namespace {

// Cells are 5 pixels apart across but only 4 down, so stacked blocks share their border row;
// the lower block is drawn later and overwrites it with the same colour. Row by row, each row's
// five pixels written in turn: the order of the writes within a cell changes no pixel, and
// this way the row's position is worked out once rather than for every pixel.
void DrawCell(int16_t j, int16_t i, int16_t yOffset) {
    const int16_t x = static_cast<int16_t>(5 * j + 36);
    for (int16_t k = 1; k <= 5; ++k) {
        const int16_t y = static_cast<int16_t>(4 * i + k + yOffset);
        const uint8_t* colours = BevelBlock[k - 1];
        PutPixel(static_cast<int16_t>(x + 1), y, colours[0], WorkScreen);
        PutPixel(static_cast<int16_t>(x + 2), y, colours[1], WorkScreen);
        PutPixel(static_cast<int16_t>(x + 3), y, colours[2], WorkScreen);
        PutPixel(static_cast<int16_t>(x + 4), y, colours[3], WorkScreen);
        PutPixel(static_cast<int16_t>(x + 5), y, colours[4], WorkScreen);
    }
}

}  // namespace

void DrawBanner(int16_t yOffset) {
    for (int16_t i = 1; i <= BannerRows; ++i)
        for (int16_t j = 1; j <= BannerColumns; ++j)
            if (BannerPicture[i - 1][j - 1] == 'O')
                DrawCell(j, i, yOffset);
}
