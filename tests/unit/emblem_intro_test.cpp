// The emblem in the whole intro on the headless machine: where it stands, which pose each frame
// shows, that every face is in front of the viewer, and that it paints only its stripe colours.
#include <gtest/gtest.h>

#include <string.h>

#include "object3d/real/real.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"

namespace {

constexpr int FlyInFrames = 38;
constexpr int MainLoopFrames = 72;

struct Watch {
    int frame = 0;
    int faults = 0;
    Real lastFlyInPose[FaceCount][CornerCount][3];
    uint8_t emblem[ScreenBytes];
    Real shownPose[FaceCount][CornerCount][3];
};

// Stops the flood after the first few faults; one frame can otherwise fail 64000 times.
bool Check(Watch& w, bool good, const char* what) {
    if (!good && ++w.faults <= 5)
        ADD_FAILURE() << what << " in frame " << w.frame;
    return good;
}

int16_t PoseAngle(int frame) {
    if (frame <= FlyInFrames)
        return static_cast<int16_t>(5 * (frame - 1));
    return static_cast<int16_t>((5 * (FlyInFrames - 1) + 5 * (frame - FlyInFrames - 1)) % 360);
}

// The pose each frame should show, computed beside the program's own and then put back, since
// the program overwrites RotatedVertices at its next rotation anyway.
void CheckPose(Watch& w) {
    memcpy(w.shownPose, RotatedVertices, sizeof w.shownPose);
    const int16_t angle = PoseAngle(w.frame);
    RotateObject(angle, angle, angle);
    Check(w, memcmp(w.shownPose, RotatedVertices, sizeof w.shownPose) == 0, "the pose");
    memcpy(RotatedVertices, w.shownPose, sizeof w.shownPose);
    if (w.frame == FlyInFrames)
        memcpy(w.lastFlyInPose, RotatedVertices, sizeof w.lastFlyInPose);
    if (w.frame == FlyInFrames + 1)
        Check(w, memcmp(w.lastFlyInPose, RotatedVertices, sizeof w.lastFlyInPose) == 0,
              "the first main-loop pose differs from the fly-in's last");
}

// Every corner in front, and every depth divisor well away from 0.
void CheckVisibility(Watch& w) {
    for (int f = 0; f < FaceCount; ++f)
        for (int k = 0; k < CornerCount; ++k) {
            const Real sum = DepthOffset + RotatedVertices[f][k][2];
            Check(w, sum < 0, "a corner at or behind the viewer");
            Check(w, RoundToInteger(sum) <= -13, "a depth nearer than 13");
        }
}

// Draws the pose again on its own: those pixels must be in the frame exactly, and no other
// pixel may carry a stripe colour.
void CheckPixels(Watch& w, const uint8_t* pixels) {
    memset(w.emblem, 0, sizeof w.emblem);
    for (int f = 0; f < FaceCount; ++f) {
        int16_t x[CornerCount], y[CornerCount];
        for (int k = 0; k < CornerCount; ++k)
            ProjectCorner(RotatedVertices[f][k], x[k], y[k]);
        FillQuad(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], w.emblem);
    }
    int drawn = 0;
    for (int i = 0; i < ScreenBytes; ++i) {
        if (w.emblem[i] != 0) {
            ++drawn;
            if (!Check(w, pixels[i] == w.emblem[i], "an emblem pixel differs"))
                break;
        } else if (!Check(w, pixels[i] < 207 || pixels[i] > 210, "a stripe colour off the emblem")) {
            break;
        }
    }
    Check(w, drawn > 0, "no emblem");
}

void ObserveFrame(const uint8_t* pixels, const uint8_t*, void* context) {
    Watch& w = *static_cast<Watch*>(context);
    ++w.frame;
    const int16_t depth = static_cast<int16_t>(w.frame <= FlyInFrames ? -328 + 8 * w.frame : -24);
    Check(w, DepthOffset == depth, "the depth offset");
    Check(w, ScreenCentreX == 160 && ScreenCentreY == 100, "the screen centre");
    CheckPose(w);
    CheckVisibility(w);
    CheckPixels(w, pixels);
}

TEST(EmblemIntro, EveryFrameShowsTheWholeEmblemInItsPoseAndColours) {
    static Watch watch;
    watch = Watch{};
    HeadlessReset();
    HeadlessTypeKey(MainLoopFrames, 27);
    HeadlessObserveFrames(ObserveFrame, &watch);
    EXPECT_EQ(HeadlessRunProgram(), 0);
    EXPECT_EQ(watch.frame, FlyInFrames + MainLoopFrames);
    EXPECT_EQ(watch.faults, 0);
}

}  // namespace
