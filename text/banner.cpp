// Draws the block banner: every filled cell of the picture as one bevelled 5 x 5 block.
#include "text/banner.h"

#include "raster/raster.h"
#include "raster/show_holes.h"

namespace {

constexpr int16_t CellSize = 5;

// The columns and rows every offset's banner lies in: x = 5j + l + 36 and y = 4i + k + yOffset
// for j from 1 to 47 and i, k, l from 1 to 5.
constexpr int16_t BannerLeft = 42;
constexpr int16_t BannerRight = 5 * BannerColumns + 5 + 36 + 1;
constexpr int16_t BannerFirstRow = 5;
constexpr int16_t BannerLastRow = 4 * BannerRows + 5;

// Where the top left pixel of every filled cell goes at offset 0, and of those not under a
// filled cell. A cell's row is the five bytes of its BevelBlock row side by side on the screen,
// so each is one store of five bytes, and all the stores of one BevelBlock row share their
// bytes: row k of every cell is the list's offsets k - 1 rows further down. Cells are 5 pixels
// apart across but only 4 down, so stacked blocks share their border row, 240 throughout in
// both; the top row of a cell under a filled one is left out, the cell above having stored the
// same bytes there. No two other stores meet, so their order does not matter, and the four rows
// under the top one go in one call, which the DOS build stores two rows at a time.
uint16_t CellOffsets[BannerRows * BannerColumns];
uint16_t TopCellOffsets[BannerRows * BannerColumns];
uint16_t CellCount, TopCellCount;
// Set once the cells are listed, at the first banner drawn.
bool CellsListed;

void ListCells() {
    for (int16_t i = 1; i <= BannerRows; ++i)
        for (int16_t j = 1; j <= BannerColumns; ++j) {
            if (BannerPicture[i - 1][j - 1] != 'O')
                continue;
            const uint16_t offset =
                static_cast<uint16_t>(RowOffset(static_cast<int16_t>(4 * i + 1)) + 5 * j + 37);
            CellOffsets[CellCount++] = offset;
            if (i == 1 || BannerPicture[i - 2][j - 1] != 'O')
                TopCellOffsets[TopCellCount++] = offset;
        }
    CellsListed = true;
}

}  // namespace

void DrawBanner(int16_t yOffset) {
    // Unrolled: each row is its two comparisons and stores at fixed distances, no loop.
    RowSpan* const spans = DrawnSpans + yOffset;
#pragma GCC unroll 21
    for (int16_t y = BannerFirstRow; y <= BannerLastRow; ++y)
        WidenSpan(spans[y], BannerLeft, BannerRight);
    NoteCrowdedRows(static_cast<int16_t>(BannerFirstRow + yOffset),
                    static_cast<int16_t>(BannerLastRow + yOffset));
    if (!CellsListed)
        ListCells();
    StoreBytesAt<CellSize>(WorkScreen, RowOffset(yOffset), BevelBlock[0], TopCellOffsets,
                           TopCellCount);
    StoreBytesAt<CellSize, CellSize - 1>(WorkScreen, RowOffset(static_cast<int16_t>(yOffset + 1)),
                                         BevelBlock[1], CellOffsets, CellCount);
}
