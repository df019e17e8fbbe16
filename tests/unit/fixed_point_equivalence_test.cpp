// The fixed-point turn and projection of the build without floating point against the Real
// ones: for every pose the intro draws, and for every angle it turns by at every depth the
// projection allows, each corner must land on the same screen point and be in front of the
// viewer exactly when it is in Real arithmetic, and so each face drawn or dropped alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object3d/fixed/fixed.h"
#include "object3d/real/real.h"

namespace {

struct Pose {
    int16_t angle, depth;
};

struct Walk {
    const char* name;
    std::vector<Pose> poses;
};

// The fly-in's 38 frames turn by 0, 5, ... at depths -320, -312, ..., -24; the main loop then
// turns by each of the 72 angles at -24.
Walk FlyIn() {
    Walk walk{"the fly-in's frames", {}};
    for (int16_t frame = 0; frame < 38; ++frame)
        walk.poses.push_back({static_cast<int16_t>(5 * frame), static_cast<int16_t>(-320 + 8 * frame)});
    return walk;
}

Walk MainLoop() {
    Walk walk{"the main loop's poses", {}};
    for (int16_t angle = 0; angle < 360; angle = static_cast<int16_t>(angle + 5))
        walk.poses.push_back({angle, -24});
    return walk;
}

// Depths down to -12, the nearest the projection allows, so that nothing rests on which depths
// the fly-in happens to pass through.
Walk EveryDepth() {
    Walk walk{"every angle at every depth", {}};
    for (int16_t angle = 0; angle < 360; angle = static_cast<int16_t>(angle + 5))
        for (int16_t depth = -320; depth <= -12; ++depth)
            walk.poses.push_back({angle, depth});
    return walk;
}

TEST(FixedPointEquivalence, EveryCornerAndFaceAsInRealArithmetic) {
    BuildAngleTables();
    LoadObjectModel();
    ScreenCentreX = 160;
    ScreenCentreY = 100;
    for (const Walk& walk : {FlyIn(), MainLoop(), EveryDepth()}) {
        int cornersDiffering = 0, facesDiffering = 0;
        std::string first;
        int16_t turned = -1;
        for (const Pose& pose : walk.poses) {
            if (pose.angle != turned) {
                RotateObject(pose.angle, pose.angle, pose.angle);
                TurnAxes(pose.angle, pose.angle, pose.angle);
                turned = pose.angle;
            }
            DepthOffset = pose.depth;
            for (int16_t face = 0; face < FaceCount; ++face) {
                bool realFace = true, fixedFace = true;
                for (int16_t corner = 0; corner < CornerCount; ++corner) {
                    int16_t rx = 0, ry = 0, fx = 0, fy = 0;
                    const bool real = ProjectTurnedCorner(face, corner, rx, ry);
                    const bool fixed = ProjectFixedCorner(ModelVertices[face][corner], fx, fy);
                    realFace = realFace && real;
                    fixedFace = fixedFace && fixed;
                    if (real != fixed || rx != fx || ry != fy) {
                        if (cornersDiffering++ == 0)
                            first = "angle " + std::to_string(pose.angle) + " depth " +
                                    std::to_string(pose.depth) + " face " + std::to_string(face) +
                                    " corner " + std::to_string(corner) + ": Real " +
                                    std::to_string(rx) + ", " + std::to_string(ry) +
                                    " fixed " + std::to_string(fx) + ", " + std::to_string(fy);
                    }
                }
                facesDiffering += realFace != fixedFace;
            }
        }
        EXPECT_EQ(cornersDiffering, 0) << walk.name << "; first: " << first;
        EXPECT_EQ(facesDiffering, 0) << walk.name;
    }
}

}  // namespace
