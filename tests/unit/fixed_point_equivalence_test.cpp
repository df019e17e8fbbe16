// The fixed-point turn and projection of the build without floating point against the Real
// ones: for every pose the intro draws, for every angle it turns by at every depth the
// projection allows and at depths nearer still, each corner must land on the same screen point
// and be in front of the viewer exactly when it is in Real arithmetic, and so each face drawn or
// dropped alike.
#include <gtest/gtest.h>

#include <cmath>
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
    bool pastTheLimit = false;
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

// Depths beyond that limit, up to past the viewer, where some corners lie behind it and some
// are so near that their depth rounds to 0: the corners are told apart just the same, but for
// faces with a corner on an edge (OnAnEdge).
Walk BehindTheViewer() {
    Walk walk{"every angle from just beyond the nearest depth to past the viewer", {}, true};
    for (int16_t angle = 0; angle < 360; angle = static_cast<int16_t>(angle + 5))
        for (int16_t depth = -11; depth <= 12; ++depth)
            walk.poses.push_back({angle, depth});
    return walk;
}

// Whether a corner of face has a depth sum within 1e-6 of 0 or of a half. Past the depth limit
// such a sum comes out on either side of it by the last bits of either arithmetic (a turned z of
// exactly 0, or of a half that the Real sum no longer rounds away at so small a depth), so no side
// is the right one; within the limit every sum is -0.5 or less and the Real halves are exact.
bool OnAnEdge(int16_t face) {
    for (const Real* corner : RotatedVertices[face]) {
        const Real twice = 2 * (static_cast<Real>(DepthOffset) + corner[2]);
        if (std::fabs(twice - std::round(twice)) < 2e-6)
            return true;
    }
    return false;
}

TEST(FixedPointEquivalence, EveryCornerAndFaceAsInRealArithmetic) {
    BuildAngleTables();
    LoadObjectModel();
    ScreenCentreX = 160;
    ScreenCentreY = 100;
    // The fixed arithmetic projects all the corners of a pose in one call, as a new pose is.
    uint8_t corners[FaceCount * CornerCount];
    for (int16_t k = 0; k < FaceCount * CornerCount; ++k)
        corners[k] = static_cast<uint8_t>(k);
    for (const Walk& walk : {FlyIn(), MainLoop(), EveryDepth(), BehindTheViewer()}) {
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
            int16_t fixedX[FaceCount * CornerCount], fixedY[FaceCount * CornerCount];
            bool fixedInFront[FaceCount * CornerCount];
            const bool allInFront =
                ProjectFixedCorners(corners, FaceCount * CornerCount, fixedX, fixedY, fixedInFront);
            bool everyOne = true;
            for (const bool inFront : fixedInFront)
                everyOne = everyOne && inFront;
            EXPECT_EQ(allInFront, everyOne) << walk.name << ": angle " << pose.angle << " depth "
                                            << pose.depth;
            for (int16_t face = 0; face < FaceCount; ++face) {
                if (walk.pastTheLimit && OnAnEdge(face))
                    continue;
                bool realFace = true, fixedFace = true;
                for (int16_t corner = 0; corner < CornerCount; ++corner) {
                    int16_t rx = 0, ry = 0;
                    const bool real = ProjectTurnedCorner(face, corner, rx, ry);
                    const int16_t k = static_cast<int16_t>(face * CornerCount + corner);
                    const bool fixed = fixedInFront[k];
                    const int16_t fx = fixed ? fixedX[k] : 0, fy = fixed ? fixedY[k] : 0;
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
