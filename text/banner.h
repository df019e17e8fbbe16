// The title banner: LUMIVANE in 5 x 5-cell block letters, every cell a bevelled square.
#pragma once

#include "platform/platform.h"

constexpr int16_t BannerRows = 5;
constexpr int16_t BannerColumns = 47;

// "O" marks a filled cell.
extern const char BannerPicture[BannerRows][BannerColumns + 1];
// One cell's picture, [row k - 1][column l - 1].
extern const uint8_t BevelBlock[5][5];

// Draws every filled cell into WorkScreen at vertical offset yOffset (-5 to 174), and widens
// DrawnSpans over the banner's rows.
void DrawBanner(int16_t yOffset);
