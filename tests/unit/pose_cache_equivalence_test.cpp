// The emblem turned and drawn from kept poses against its plain form, RotateObject then
// DrawObject: every angle at the fly-in's depths, the main loop's and some where faces fall
// behind the viewer, each drawn once when its corners are first projected and once more from
// the kept ones, and angles that share a slot, a moved centre and a reloaded model in between,
// must leave RotatedVertices the same to the bit and every byte of the screen the same; and
// every pixel drawn must lie in its row's drawn span, which the frame's copies go by. With spare
// memory lent, the second drawing of a pose lays its kept runs down again: the same with room
// for every pose, with room for only a few, whose other poses are filled anew, and with none.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "object3d/real/real.h"
#include "raster/raster.h"

namespace {

struct Case {
    int16_t angle, depth, centreX, centreY;
};

// Each depth's 72 angles twice running, so that the second turn finds every pose kept; then
// faces behind the viewer, some corners at or beyond depth 0.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::vector<int16_t> depths;
    for (int16_t depth = -320; depth <= -24; depth = static_cast<int16_t>(depth + 8))
        depths.push_back(depth);
    for (int16_t depth : {-12, -8, -4, 0, 6})
        depths.push_back(depth);
    for (int16_t depth : depths)
        for (int pass = 0; pass < 2; ++pass)
            for (int16_t angle = 0; angle < 360; angle = static_cast<int16_t>(angle + 5))
                cases.push_back({angle, depth, 160, 100});
    // Angles outside the main loop's, sharing the slots of 5 and 355, and a moved centre.
    for (int16_t angle : {5, 7, 5, 5, 355, 359, 355, 355, 360, 0})
        cases.push_back({angle, -24, 160, 100});
    cases.push_back({90, -24, 150, 110});
    cases.push_back({90, -24, 160, 100});
    cases.push_back({90, -24, 150, 110});
    return cases;
}

// The spare memory lent to the pose cache, in paragraphs of 16 bytes.
struct SpareCase {
    const char* name;
    uint16_t paragraphs;
};
const SpareCase SpareCases[] = {
    {"room for every pose", 13500},
    {"room for a few poses", 600},
    {"no spare memory", 0},
};

void DrawEveryCaseBothWays(uint16_t paragraphs) {
    alignas(16) static uint8_t spare[16 * 13500];
    KeepPosesIn(spare, paragraphs);
    BuildAngleTables();
    LoadObjectModel();
    const FrameBuffer saved = WorkScreen;
    std::vector<uint8_t> plain(ScreenBytes), kept(ScreenBytes);
    static Real rotated[FaceCount][CornerCount][3];
    int step = 0;
    for (const Case& c : Cases()) {
        if (++step == 700)
            LoadObjectModel();  // every kept pose forgotten in the middle of the run
        DepthOffset = c.depth;
        ScreenCentreX = c.centreX;
        ScreenCentreY = c.centreY;
        memset(plain.data(), 0, ScreenBytes);
        WorkScreen = plain.data();
        RotateObject(c.angle, c.angle, c.angle);
        DrawObject();
        memcpy(rotated, RotatedVertices, sizeof rotated);
        memset(RotatedVertices, 0, sizeof RotatedVertices);
        memset(kept.data(), 0, ScreenBytes);
        WorkScreen = kept.data();
        ResetFrameCopies();
        TurnObject(c.angle);
        ASSERT_EQ(memcmp(RotatedVertices, rotated, sizeof rotated), 0) << "angle " << c.angle;
        DrawTurnedObject();
        ASSERT_EQ(kept, plain) << "angle " << c.angle << " depth " << c.depth << " centre "
                               << c.centreX << ", " << c.centreY << " (case " << step << ")";
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (kept[y * ScreenWidth + x] != 0) {
                    ASSERT_TRUE(x >= DrawnSpans[y].left && x < DrawnSpans[y].right)
                        << "pixel " << x << ", " << y << " outside its drawn span (case " << step
                        << ")";
                }
    }
    WorkScreen = saved;
    KeepPosesIn(nullptr, 0);
    LoadObjectModel();
}

TEST(PoseCacheEquivalence, EveryPoseDrawsAsRotateObjectThenDrawObject) {
    for (const SpareCase& spare : SpareCases) {
        SCOPED_TRACE(spare.name);
        DrawEveryCaseBothWays(spare.paragraphs);
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
