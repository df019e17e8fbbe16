// Draws the block banner: every filled cell of the picture as one bevelled 5 x 5 block.
#include "text/banner.h"

#include "raster/raster.h"

namespace {

constexpr int16_t CellSize = 5;

// The columns and rows every offset's banner lies in: x = 5j + l + 36 and y = 4i + k + yOffset
// for j from 1 to 47 and i, k, l from 1 to 5.
constexpr int16_t BannerLeft = 42;
constexpr int16_t BannerRight = 5 * BannerColumns + 5 + 36 + 1;
constexpr int16_t BannerFirstRow = 5;
constexpr int16_t BannerLastRow = 4 * BannerRows + 5;

// Where each row k of a cell goes at offset 0, for every filled cell: a cell's row is the five
// bytes of its BevelBlock row side by side on the screen, so each is one store of five bytes,
// and all the stores of one BevelBlock row share their bytes. Cells are 5 pixels apart across
// but only 4 down, so stacked blocks share their border row, 240 throughout in both; the top
// row of a cell under a filled one is left out, the cell above having stored the same bytes
// there. No two other stores meet, so their order does not matter.
uint16_t CellRowOffsets[CellSize][BannerRows * BannerColumns];
uint16_t CellRowCounts[CellSize];
// Set once the stores are listed, at the first banner drawn.
bool CellRowsListed;

void ListCellRows() {
    for (int16_t i = 1; i <= BannerRows; ++i)
        for (int16_t j = 1; j <= BannerColumns; ++j) {
            if (BannerPicture[i - 1][j - 1] != 'O')
                continue;
            const bool underFilled = i > 1 && BannerPicture[i - 2][j - 1] == 'O';
            for (int16_t k = underFilled ? 2 : 1; k <= CellSize; ++k)
                CellRowOffsets[k - 1][CellRowCounts[k - 1]++] =
                    static_cast<uint16_t>(RowOffset(static_cast<int16_t>(4 * i + k)) + 5 * j + 37);
        }
    CellRowsListed = true;
}

}  // namespace

void DrawBanner(int16_t yOffset) {
    for (int16_t y = BannerFirstRow; y <= BannerLastRow; ++y)
        WidenSpan(DrawnSpans[y + yOffset], BannerLeft, BannerRight);
    if (!CellRowsListed)
        ListCellRows();
    const uint16_t base = RowOffset(yOffset);
    for (int16_t k = 0; k < CellSize; ++k)
        StoreBytesAt<CellSize>(WorkScreen, base, BevelBlock[k], CellRowOffsets[k],
                               CellRowCounts[k]);
}
