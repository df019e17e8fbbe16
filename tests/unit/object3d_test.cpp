// The emblem's model table, the angle table, the rotation and the projection, each against
// small worked cases, and the seams between touching faces in every pose the intro shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "object3d/real/real.h"
#include "raster/raster.h"

namespace {

constexpr double Tight = 1e-12;

struct Point {
    int x, y;
};

Point ModelCorner(int face, int corner) {
    return {ModelVertices[face][corner][0], ModelVertices[face][corner][1]};
}

bool SamePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

long Cross(Point a, Point b, Point c) {
    return static_cast<long>(b.x - a.x) * (c.y - b.y) - static_cast<long>(b.y - a.y) * (c.x - b.x);
}

// Twice the signed area of a face in the model's x-y plane.
long TwiceArea(int face) {
    long sum = 0;
    for (int k = 0; k < CornerCount; ++k) {
        const Point a = ModelCorner(face, k), b = ModelCorner(face, (k + 1) % CornerCount);
        sum += static_cast<long>(a.x) * b.y - static_cast<long>(b.x) * a.y;
    }
    return sum;
}

// True when p lies on the segment a-b strictly between its ends.
bool InsideSegment(Point p, Point a, Point b) {
    if (Cross(a, b, p) != 0)
        return false;
    const long along = static_cast<long>(p.x - a.x) * (b.x - a.x) + static_cast<long>(p.y - a.y) * (b.y - a.y);
    const long length = static_cast<long>(b.x - a.x) * (b.x - a.x) + static_cast<long>(b.y - a.y) * (b.y - a.y);
    return along > 0 && along < length;
}

// An edge two faces share: its corners in the first face, and the second face.
struct SharedEdge {
    int face, from, to, other;
    bool sameDirection;
};

// Every edge of one face that is also an edge of a later face.
int FindSharedEdges(SharedEdge* edges, int capacity) {
    int count = 0;
    for (int f = 0; f < FaceCount; ++f)
        for (int k = 0; k < CornerCount; ++k) {
            const Point a = ModelCorner(f, k), b = ModelCorner(f, (k + 1) % CornerCount);
            if (SamePoint(a, b))
                continue;
            for (int g = f + 1; g < FaceCount; ++g)
                for (int m = 0; m < CornerCount; ++m) {
                    const Point c = ModelCorner(g, m), d = ModelCorner(g, (m + 1) % CornerCount);
                    const bool same = SamePoint(a, c) && SamePoint(b, d);
                    if ((same || (SamePoint(a, d) && SamePoint(b, c))) && count < capacity)
                        edges[count++] = {f, k, (k + 1) % CornerCount, g, same};
                }
        }
    return count;
}

// Faces joined through shared edges make one letter; numbers the letters from 0 in the order
// of their first faces and returns how many there are.
int GroupLetters(int* letterOf) {
    int root[FaceCount];
    for (int f = 0; f < FaceCount; ++f)
        root[f] = f;
    auto find = [&](int f) {
        while (root[f] != f)
            f = root[f];
        return f;
    };
    SharedEdge edges[200];
    const int count = FindSharedEdges(edges, 200);
    for (int e = 0; e < count; ++e)
        root[find(edges[e].other)] = find(edges[e].face);
    int letters = 0;
    int letterOfRoot[FaceCount];
    for (int f = 0; f < FaceCount; ++f)
        if (find(f) == f)
            letterOfRoot[f] = letters++;
    for (int f = 0; f < FaceCount; ++f)
        letterOf[f] = letterOfRoot[find(f)];
    return letters;
}

TEST(EmblemModel, EveryCornerIsFlatInRangeAndWithinTheDistanceBound) {
    for (int f = 0; f < FaceCount; ++f)
        for (int k = 0; k < CornerCount; ++k) {
            const int16_t* v = ModelVertices[f][k];
            SCOPED_TRACE(testing::Message() << "face " << f + 1 << " corner " << k + 1);
            EXPECT_EQ(v[2], 0);
            EXPECT_GE(v[0], -10);
            EXPECT_LE(v[0], 9);
            EXPECT_GE(v[1], -5);
            EXPECT_LE(v[1], 6);
            EXPECT_LE(v[0] * v[0] + v[1] * v[1], 117);
        }
}

// The filler fills each row as one run, so a face with a dent would be filled in.
TEST(EmblemModel, EveryFaceIsConvexAndHasArea) {
    for (int f = 0; f < FaceCount; ++f) {
        SCOPED_TRACE(testing::Message() << "face " << f + 1);
        EXPECT_NE(TwiceArea(f), 0);
        int positive = 0, negative = 0;
        for (int k = 0; k < CornerCount; ++k) {
            const long turn = Cross(ModelCorner(f, k), ModelCorner(f, (k + 1) % CornerCount),
                                    ModelCorner(f, (k + 2) % CornerCount));
            positive += turn > 0;
            negative += turn < 0;
        }
        EXPECT_TRUE(positive == 0 || negative == 0);
    }
}

// A corner in the middle of a neighbour's edge would project a pixel off that edge and tear.
TEST(EmblemModel, NoCornerLiesInsideAnotherFacesEdge) {
    for (int f = 0; f < FaceCount; ++f)
        for (int k = 0; k < CornerCount; ++k)
            for (int g = 0; g < FaceCount; ++g)
                for (int m = 0; m < CornerCount; ++m)
                    EXPECT_FALSE(InsideSegment(ModelCorner(f, k), ModelCorner(g, m),
                                               ModelCorner(g, (m + 1) % CornerCount)))
                        << "corner " << k + 1 << " of face " << f + 1 << ", edge " << m + 1
                        << " of face " << g + 1;
}

// The filler truncates each crossing toward the edge's first corner; two faces walking their
// shared edge from opposite ends would round apart and leave a column unfilled.
TEST(EmblemModel, TouchingFacesWalkTheirSharedEdgeFromTheSameEnd) {
    SharedEdge edges[200];
    const int count = FindSharedEdges(edges, 200);
    EXPECT_GE(count, FaceCount - 3);  // three letters, each all in one piece
    for (int e = 0; e < count; ++e)
        EXPECT_TRUE(edges[e].sameDirection)
            << "faces " << edges[e].face + 1 << " and " << edges[e].other + 1;
}

struct LetterBox {
    int left = -100, right = 100, bottom = 100, top = -100;  // in model x and y
};

// Three letters side by side, apart, each the full height. The first, at +x, is an L whose foot
// runs towards -x: mirrored or upside down, it would not read left to right on the screen.
TEST(EmblemModel, ThreeFullHeightLettersInReadingOrder) {
    int letterOf[FaceCount];
    ASSERT_EQ(GroupLetters(letterOf), 3);
    LetterBox boxes[3];
    for (int f = 0; f < FaceCount; ++f)
        for (int k = 0; k < CornerCount; ++k) {
            LetterBox& b = boxes[letterOf[f]];
            const Point p = ModelCorner(f, k);
            b.left = std::max(b.left, p.x);  // the screen's left is +x
            b.right = std::min(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y);
            b.top = std::max(b.top, p.y);
        }
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return boxes[a].left > boxes[b].left; });
    for (int l = 0; l < 3; ++l) {
        const LetterBox& b = boxes[order[l]];
        EXPECT_EQ(b.bottom, -5) << "letter " << l + 1;
        EXPECT_EQ(b.top, 6) << "letter " << l + 1;
        if (l > 0) {
            EXPECT_LT(b.left, boxes[order[l - 1]].right) << "letters " << l << " and " << l + 1;
        }
    }
    const int first = order[0];
    int topRight = 100, footRight = 100;
    for (int f = 0; f < FaceCount; ++f) {
        if (letterOf[f] != first)
            continue;
        for (int k = 0; k < CornerCount; ++k) {
            const Point p = ModelCorner(f, k);
            if (p.y == boxes[first].top)
                topRight = std::min(topRight, p.x);
            if (p.y == boxes[first].bottom)
                footRight = std::min(footRight, p.x);
        }
    }
    EXPECT_EQ(footRight, boxes[first].right);
    EXPECT_GT(topRight, footRight + 1);
}

class EmblemArithmetic : public testing::Test {
protected:
    static void SetUpTestSuite() { BuildAngleTables(); }
    void SetUp() override { LoadObjectModel(); }
    void TearDown() override { LoadObjectModel(); }
};

TEST_F(EmblemArithmetic, AngleTableHoldsSineThenCosineOfEachWholeDegree) {
    const double half = std::sqrt(0.5);
    struct Case {
        int degrees;
        double sine, cosine, tolerance;
    } cases[] = {{0, 0, 1, 0}, {45, half, half, Tight}, {90, 1, 0, Tight}, {360, 0, 1, Tight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(AngleTable[c.degrees].sine, c.sine, c.tolerance);
        EXPECT_NEAR(AngleTable[c.degrees].cosine, c.cosine, c.tolerance);
    }
    EXPECT_NEAR(AngleTable[45].sine, AngleTable[45].cosine, Tight);
    EXPECT_NEAR(AngleTable[30].sine, 0.5, Tight);  // not swapped
    EXPECT_EQ(DegreesToRadians(0), 0.0);
    EXPECT_NEAR(DegreesToRadians(180), std::numbers::pi, Tight);
}

struct RotationCase {
    const char* name;
    int16_t first, second, third;
    double from[3], to[3];
};

// Single corners put into the model's first slot; the rest of the model turns along unseen.
TEST_F(EmblemArithmetic, RotationTurnsAboutXThenZThenY) {
    const RotationCase cases[] = {
        {"nothing turns at 0", 0, 0, 0, {2, 4, 0}, {2, 4, 0}},
        {"each stage's sign", 30, 30, 30, {2, 4, 0}, {1, 4, std::sqrt(3.0)}},
        {"the order of the axes", 90, 90, 90, {3, 5, 0}, {5, 3, 0}},
        {"a half turn on each axis", 180, 180, 180, {3, 5, 0}, {3, 5, 0}},
        {"a full turn acts like none", 360, 360, 360, {3, 5, 0}, {3, 5, 0}},
        {"the origin stays", 135, 70, 305, {0, 0, 0}, {0, 0, 0}},
        {"only about x", 90, 0, 0, {1, 2, 3}, {1, -3, 2}},
        {"only about z", 0, 90, 0, {1, 2, 3}, {-2, 1, 3}},
        {"only about y", 0, 0, 90, {1, 2, 3}, {3, 2, -1}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int axis = 0; axis < 3; ++axis)
            ObjectVertices[0][0][axis] = c.from[axis];
        RotateObject(c.first, c.second, c.third);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(RotatedVertices[0][0][axis], c.to[axis], 1e-9) << "axis " << axis;
    }
}

TEST_F(EmblemArithmetic, RotationKeepsDistancesAndStartsAfreshEachTime) {
    static Real first[FaceCount][CornerCount][3];
    for (int16_t angle = 0; angle < 360; angle += 5) {
        RotateObject(angle, angle, angle);
        std::memcpy(first, RotatedVertices, sizeof first);
        RotateObject(angle, angle, angle);
        ASSERT_EQ(std::memcmp(first, RotatedVertices, sizeof first), 0) << "angle " << angle;
        for (int f = 0; f < FaceCount; ++f)
            for (int k = 0; k < CornerCount; ++k) {
                const Real* o = ObjectVertices[f][k];
                const Real* r = RotatedVertices[f][k];
                EXPECT_NEAR(r[0] * r[0] + r[1] * r[1] + r[2] * r[2],
                            o[0] * o[0] + o[1] * o[1] + o[2] * o[2], 1e-9);
            }
    }
}

struct ProjectionCase {
    const char* name;
    double corner[3];
    int16_t depthOffset;
    int16_t x, y;
};

TEST_F(EmblemArithmetic, ProjectionRoundsBeforeATruncatingDivision) {
    const ProjectionCase cases[] = {
        {"far: quotients -7.2 and -4.8 truncate", {9, 6, 0}, -320, 153, 96},
        {"near: quotients 74.67 and 53.33 truncate", {-7, -5, 0}, -24, 234, 153},
        {"depth -22.27 rounds to -22", {1, 4, 1.7320508}, -24, 149, 54},
        {"depth -22.5 rounds as a whole to -23", {9, 0, 1.5}, -24, 60, 100},
        {"256 x and 256 y round halves away from zero", {-1 - 0.5 / 256, 2.5 / 256, 0}, -1, 417, 97},
    };
    ScreenCentreX = 160;
    ScreenCentreY = 100;
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DepthOffset = c.depthOffset;
        int16_t x, y;
        ProjectCorner(c.corner, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// Faces are drawn into a buffer of the test's own; every face but the one under test is put
// behind the viewer.
class EmblemDrawing : public testing::Test {
protected:
    void SetUp() override {
        saved = WorkScreen;
        std::memset(screen, 0, sizeof screen);
        WorkScreen = screen;
        ScreenCentreX = 160;
        ScreenCentreY = 100;
        DepthOffset = -24;
        for (int f = 0; f < FaceCount; ++f)
            PlaceFace(f, 0, 0, 30);
    }
    void TearDown() override { WorkScreen = saved; }

    // A two-unit square with its first corner at (x, y), all corners at depth z.
    static void PlaceFace(int face, double x, double y, double z) {
        const double square[CornerCount][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        for (int k = 0; k < CornerCount; ++k) {
            RotatedVertices[face][k][0] = x + square[k][0];
            RotatedVertices[face][k][1] = y + square[k][1];
            RotatedVertices[face][k][2] = z;
        }
    }
    int PixelsDrawn() const {
        int count = 0;
        for (uint8_t p : screen)
            count += p != 0;
        return count;
    }

    uint8_t screen[ScreenBytes];
    FrameBuffer saved;
};

TEST_F(EmblemDrawing, AnyCornerAtOrBehindTheViewerHidesTheWholeFace) {
    struct Case {
        const char* name;
        int corner;
        double z;
        bool drawn;
    } cases[] = {
        {"all in front", 0, 0, true},
        {"first corner just in front, its depth rounding to 0", 0, 24 - 1e-9, true},
        {"last corner at exactly 0", 3, 24, false},
        {"first corner at exactly 0", 0, 24, false},
        {"a middle corner behind", 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen, 0, sizeof screen);
        PlaceFace(4, 0, 0, 0);
        RotatedVertices[4][c.corner][2] = c.z;
        DrawObject();
        EXPECT_EQ(PixelsDrawn() > 0, c.drawn);
    }
}

// Each face's stripe starts afresh at its own top row, so the face on top is told by colour.
// Face 3 covers rows 79 to 100, face 8 rows 90 to 110, both columns 139 to 159.
TEST_F(EmblemDrawing, LaterFacesCoverEarlierOnes) {
    PlaceFace(2, 0, 0, 0);
    PlaceFace(7, 0, -1, 0);
    DrawObject();
    EXPECT_EQ(screen[79 * ScreenWidth + 150], 207);
    EXPECT_EQ(screen[89 * ScreenWidth + 150], 209);
    EXPECT_EQ(screen[90 * ScreenWidth + 150], 207);
    EXPECT_EQ(screen[110 * ScreenWidth + 150], 207 + (110 - 90) % 4);
}

// Renders one face alone and gives each row's filled columns, first and one past the last.
void FaceSpans(int face, uint8_t* scratch, int16_t* first, int16_t* end) {
    int16_t x[CornerCount], y[CornerCount];
    for (int k = 0; k < CornerCount; ++k)
        ProjectCorner(RotatedVertices[face][k], x[k], y[k]);
    std::memset(scratch, 0, ScreenBytes);
    FillQuad(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], scratch);
    for (int row = 0; row < ScreenHeight; ++row) {
        first[row] = ScreenWidth;
        end[row] = 0;
        for (int column = 0; column < ScreenWidth; ++column)
            if (scratch[row * ScreenWidth + column] != 0) {
                first[row] = std::min<int16_t>(first[row], column);
                end[row] = column + 1;
            }
    }
}

// In every pose of the fly-in and of a whole turn of the main loop, on every row that crosses a
// shared edge between its ends, the two faces' runs meet or overlap.
TEST_F(EmblemArithmetic, TouchingFacesLeaveNoGapOnTheScreen) {
    SharedEdge edges[200];
    const int count = FindSharedEdges(edges, 200);
    static uint8_t scratch[ScreenBytes];
    static int16_t first[FaceCount][ScreenHeight], end[FaceCount][ScreenHeight];
    ScreenCentreX = 160;
    ScreenCentreY = 100;
    int rowsChecked = 0;
    for (int frame = 0; frame < 38 + 72; ++frame) {
        const int16_t angle = static_cast<int16_t>((5 * frame) % 360);
        DepthOffset = static_cast<int16_t>(frame < 38 ? -320 + 8 * frame : -24);
        RotateObject(angle, angle, angle);
        for (int f = 0; f < FaceCount; ++f)
            FaceSpans(f, scratch, first[f], end[f]);
        for (int e = 0; e < count; ++e) {
            const SharedEdge& s = edges[e];
            int16_t ax, ay, bx, by;
            ProjectCorner(RotatedVertices[s.face][s.from], ax, ay);
            ProjectCorner(RotatedVertices[s.face][s.to], bx, by);
            for (int row = std::max(0, std::min(ay, by) + 1); row < std::min<int>(ScreenHeight, std::max(ay, by)); ++row) {
                const int a = s.face, b = s.other;
                if (first[a][row] >= end[a][row] || first[b][row] >= end[b][row])
                    continue;
                ++rowsChecked;
                EXPECT_TRUE(first[a][row] <= end[b][row] && first[b][row] <= end[a][row])
                    << "faces " << a + 1 << " and " << b + 1 << ", frame " << frame + 1 << ", row " << row;
            }
        }
    }
    EXPECT_GT(rowsChecked, 10000);
}

}  // namespace
