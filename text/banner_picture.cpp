// The banner's tables: the title in block letters, and the picture of one bevelled cell.
#include "text/banner.h"

// L, U, M, I, V, A, N, E: five cells each, one empty column between letters.
const char BannerPicture[BannerRows][BannerColumns + 1] = {
    "O     O   O O   O OOOOO O   O  OOO  O   O OOOOO",
    "O     O   O OO OO   O   O   O O   O OO  O O    ",
    "O     O   O O O O   O   O   O OOOOO O O O OOOO ",
    "O     O   O O   O   O    O O  O   O O  OO O    ",
    "OOOOO  OOO  O   O OOOOO   O   O   O O   O OOOOO",
};

// A ring of 240 round a 3 x 3 square lit from the top left: 250 on its top and left, 255 in
// the middle, 245 on its bottom and right.
const uint8_t BevelBlock[5][5] = {
    {240, 240, 240, 240, 240},
    {240, 250, 250, 250, 240},
    {240, 250, 255, 245, 240},
    {240, 250, 245, 245, 240},
    {240, 240, 240, 240, 240},
};
