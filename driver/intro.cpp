// The intro itself: the 38-frame fly-in, then main-loop frames until one takes Esc. Every
// movement is counted per frame; nothing waits for a clock.
#include "driver/intro.h"
#include "object3d/object3d.h"
#include "palette/palette.h"
#include "raster/raster.h"
#include "text/banner.h"
#include "text/scroller.h"

namespace {

constexpr uint8_t EscKey = 27;
constexpr int16_t BannerTop = 0;
constexpr int16_t BannerBottom = 150;
constexpr int16_t BannerStep = 3;
constexpr int16_t ScrollStepsPerFrame = 3;

// The angle of all three rotations, shared by the fly-in and the main loop.
int16_t RotationAngle;
// The last character taken from the keyboard; kept through frames that read none.
uint8_t LastKey;
// The banner's bounce.
int16_t BannerOffset;
BannerDirection BannerHeading;

void FlyIn() {
    for (int16_t k = -40; k <= -3; ++k) {
        DepthOffset = static_cast<int16_t>(8 * k);
        ScreenCentreX = 160;
        ScreenCentreY = 100;
        TurnObject(RotationAngle);
        RestoreWorkScreen();
        DrawBanner(0);
        DrawTurnedObject();
        CyclePalette();
        ShowWorkScreen();
        RotationAngle = NextAngle(RotationAngle);
    }
}

}  // namespace

void MainLoopFrame() {
    if (KeyAvailable())
        LastKey = GetKey();
    ScrollSteps(ScrollStepsPerFrame);
    RestoreWorkScreen();
    MoveBanner(BannerOffset, BannerHeading);
    DrawBanner(BannerOffset);
    // The pose drawn is the one the previous frame computed.
    DrawTurnedObject();
    ShowWorkScreen();
    TurnObject(RotationAngle);
    CyclePalette();
    RotationAngle = NextAngle(RotationAngle);
}

// The four tests run in this order, each at most once a frame: so 3 is drawn twice in a row at
// the top turn, 0 never, 150 once, and a period is 99 frames.
void MoveBanner(int16_t& offset, BannerDirection& direction) {
    if (offset == BannerBottom)
        direction = BannerDirection::Up;
    if (direction == BannerDirection::Up)
        offset = static_cast<int16_t>(offset - BannerStep);
    if (offset == BannerTop)
        direction = BannerDirection::Down;
    if (direction == BannerDirection::Down)
        offset = static_cast<int16_t>(offset + BannerStep);
}

int16_t NextAngle(int16_t angle) {
    return static_cast<int16_t>((angle + 5) % 360);
}

void RunIntro() {
    RotationAngle = 0;
    LastKey = 0;
    LoadObjectModel();
    ResetFrameCopies();
    FlyIn();
    ResetScroller();
    BannerOffset = BannerTop;
    BannerHeading = BannerDirection::Down;
    do
        MainLoopFrame();
    while (LastKey != EscKey);
}
