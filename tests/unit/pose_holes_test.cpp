// A kept pose's free columns and holes on small tables: the free runs a pose's faces leave
// (KeepFaceRuns), the pairs its free columns are given for, and the holes two poses leave
// free alike. The whole intro's shows are held to WorkScreen in FrameCopiesEquivalence; these
// cases name the rules one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "object3d/pose_holes.h"

// Found by argument lookup, so beside the types, in this test alone.
inline bool operator==(const RowSpan& a, const RowSpan& b) {
    return a.left == b.left && a.right == b.right;
}
inline bool operator==(const PairHole& a, const PairHole& b) {
    return a.left == b.left && a.right == b.right;
}

namespace {

constexpr RowSpan None = {ScreenWidth, 0};

// A pose's rows as its faces fill them: each face is its spans from row first on, kept as
// FillAndKeepRuns keeps it, on its tables: the face's spans, the hull so far and the free runs.
struct PoseRows {
    std::vector<RowSpan> free = std::vector<RowSpan>(FrameRows, None);
    std::vector<RowSpan> hull = std::vector<RowSpan>(FrameRows, None);

    void Face(int16_t first, const std::vector<RowSpan>& spans) {
        std::vector<RowSpan> tables(3 * FrameRows, None);
        std::copy(spans.begin(), spans.end(), tables.begin() + first);
        std::copy(hull.begin(), hull.end(), tables.begin() + FrameRows);
        std::copy(free.begin(), free.end(), tables.begin() + 2 * FrameRows);
        std::vector<uint8_t> runs(4 * spans.size());
        bool kept = true;
        KeepFaceRuns(runs.data(), 0, &tables[first], 0, static_cast<uint16_t>(spans.size()),
                     FirstStripeColour, 0, kept);
        std::copy(tables.begin() + FrameRows, tables.begin() + 2 * FrameRows, hull.begin());
        std::copy(tables.begin() + 2 * FrameRows, tables.end(), free.begin());
    }
};

TEST(PoseHoles, FreeRunIsTheWidestGapTheFacesLeaveWithinTheirHull) {
    PoseRows pose;
    pose.Face(10, {{20, 40}});
    // One face leaves nothing free within its own hull.
    EXPECT_EQ(pose.free[10], None);
    pose.Face(10, {{100, 120}});
    EXPECT_EQ(pose.free[10], (RowSpan{40, 100}));
    // A face within the gap keeps the wider side, the left one on a tie.
    pose.Face(10, {{60, 70}});
    EXPECT_EQ(pose.free[10], (RowSpan{70, 100}));
    PoseRows tie;
    tie.Face(3, {{0, 10}});
    tie.Face(3, {{50, 60}});
    tie.Face(3, {{25, 35}});
    EXPECT_EQ(tie.free[3], (RowSpan{10, 25}));
    // A face beyond the hull leaves a gap beside it, kept when wider than the one there is.
    pose.Face(10, {{200, 210}});
    EXPECT_EQ(pose.free[10], (RowSpan{120, 200}));
}

TEST(PoseHoles, FreeColumnsAreGivenFromTheFirstToTheLastPairWideEnough) {
    PoseRows pose;
    // Rows 20 to 27 drawn, pairs 10 to 13: a wide gap on pairs 11 and 13, none on 12.
    pose.Face(20, {{0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 21}});
    pose.Face(22, {{100, 120}, {100, 120}});
    pose.Face(24, {{20, 100}, {20, 100}});
    pose.Face(26, {{60, 80}, {61, 80}});
    std::vector<PairHole> own(FramePairs);
    const FreePairs pairs = NoteOwnFree(pose.free.data(), pose.hull.data(), 20, 27, own.data());
    EXPECT_EQ(pairs.topPair, 10);
    EXPECT_EQ(pairs.bottomPair, 13);
    EXPECT_EQ(pairs.first, 11);
    ASSERT_EQ(pairs.count, 3);
    EXPECT_EQ(own[0], (PairHole{10, 50}));  // columns 20 to 100, halved
    EXPECT_EQ(own[1], (PairHole{0, 0}));    // drawn across
    EXPECT_EQ(own[2], (PairHole{11, 30}));  // 20 (21 on one row) to 60 (61), halved inwards

    // A pose with no wide gap gives none; one that draws nothing has no pairs.
    PoseRows solid;
    solid.Face(0, {{10, 300}, {10, 300}});
    EXPECT_EQ(NoteOwnFree(solid.free.data(), solid.hull.data(), 0, 1, own.data()).count, 0);
    const FreePairs nothing = NoteOwnFree(solid.free.data(), solid.hull.data(), 0, -1, own.data());
    EXPECT_GT(nothing.topPair, nothing.bottomPair);
    EXPECT_EQ(nothing.count, 0);
}

TEST(PoseHoles, HolesAreTheColumnsBothPosesLeaveFree) {
    const FreePairs mine = {10, 20, 12, 3};
    std::vector<PairHole> own = {{10, 50}, {10, 50}, {10, 50}};
    // The other pose draws on pairs 13 to 30, with free columns given for pair 14 alone.
    const FreePairs other = {13, 30, 14, 1};
    const std::vector<PairHole> theirs = {{30, 90}};
    NarrowToHoles(mine, own.data(), other, theirs.data());
    EXPECT_EQ(own[0], (PairHole{10, 50}));  // pair 12: the other pose draws nothing there
    EXPECT_EQ(own[1], (PairHole{0, 0}));    // pair 13: too little free there
    EXPECT_EQ(own[2], (PairHole{30, 50}));  // pair 14: the columns both leave free
    // Too narrow a hole is none.
    std::vector<PairHole> narrow = {{10, 33}};
    NarrowToHoles({14, 14, 14, 1}, narrow.data(), other, theirs.data());
    EXPECT_EQ(narrow[0], (PairHole{0, 0}));
}

}  // namespace
