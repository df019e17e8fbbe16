// Draws the block banner: every filled cell of the picture as one bevelled 5 x 5 block.
#include "text/banner.h"

#include "raster/raster.h"

namespace {

// Cells are 5 pixels apart across but only 4 down, so stacked blocks share their border row;
// the lower block is drawn later and overwrites it with the same colour. A cell's row is the
// five bytes of its BevelBlock row side by side on the screen, so each row is stored in one go:
// the same bytes as its five pixels put one by one.
void DrawCell(int16_t j, int16_t i, int16_t yOffset) {
    const int16_t x = static_cast<int16_t>(5 * j + 37);
    for (int16_t k = 1; k <= 5; ++k) {
        const int16_t y = static_cast<int16_t>(4 * i + k + yOffset);
        StoreBytes(WorkScreen, static_cast<uint16_t>(RowOffset(y) + x), BevelBlock[k - 1], 5);
    }
}

}  // namespace

// The columns and rows every offset's banner lies in: x = 5j + l + 36 and y = 4i + k + yOffset
// for j from 1 to 47 and i, k, l from 1 to 5.
constexpr int16_t BannerLeft = 42;
constexpr int16_t BannerRight = 5 * BannerColumns + 5 + 36 + 1;
constexpr int16_t BannerFirstRow = 5;
constexpr int16_t BannerLastRow = 4 * BannerRows + 5;

void DrawBanner(int16_t yOffset) {
    for (int16_t y = BannerFirstRow; y <= BannerLastRow; ++y)
        WidenSpan(DrawnSpans[y + yOffset], BannerLeft, BannerRight);
    for (int16_t i = 1; i <= BannerRows; ++i)
        for (int16_t j = 1; j <= BannerColumns; ++j)
            if (BannerPicture[i - 1][j - 1] == 'O')
                DrawCell(j, i, yOffset);
}
