// The program run and the intro's frame loop.
#pragma once

#include "platform/platform.h"

// The banner's bounce: one main-loop step of its offset and direction.
enum class BannerDirection { Down, Up };
void MoveBanner(int16_t& offset, BannerDirection& direction);

// The rotation angle after a frame: five degrees on, modulo 360.
int16_t NextAngle(int16_t angle);

void AllocateScreens();
void FreeScreens();
// Reads the picture file into rows 0 to 179 of BackdropScreen and clears rows 180 to 199.
void LoadPicture();
// Converts the model, plays the fly-in and runs the main loop until a frame takes Esc.
void RunIntro();
// One frame of the main loop; RunIntro calls it, and the benchmarks call it directly.
void MainLoopFrame();
