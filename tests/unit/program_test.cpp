// The program run on the headless machine: how many frames each way out shows, the exit code,
// and what the text screen holds afterwards; and the banner's bounce and the angle's round.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "driver/intro.h"
#include "platform/headless/headless.h"

namespace {

// Each whole-program case resets the headless machine, queues its keys by poll number, runs the
// intro to its exit and then reads the exit code, frame count, display mode or text rows that run
// left, so a result must be read before the next run. The last two tests call the per-frame step
// functions directly, keeping the offset, direction and angle themselves.
constexpr uint32_t FlyInFrames = 38;

std::string Trimmed(const char* row) {
    // On a row of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    std::string text(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct Key {
    // 0 queues the key ahead of the first read, as the cases for the fly-in need.
    uint32_t poll;
    int code;  // -1 for Ctrl-Break
};

struct WayOut {
    const char* name;
    std::vector<Key> keys;
    int exitCode;
    uint32_t frames;
};

// Esc still lets its frame be shown, so poll 10 gives 38 + 10 frames; Ctrl-Break at poll 3 stops
// before the third, giving 38 + 2.
const WayOut WaysOut[] = {
    {"Esc typed during the fly-in waits for the first main-loop frame", {{0, 27}}, 0,
     FlyInFrames + 1},
    {"keys typed ahead are taken one a frame", {{0, 'a'}, {0, ' '}, {0, 13}, {0, 27}}, 0,
     FlyInFrames + 4},
    {"an extended key is two characters", {{0, 0}, {0, 0x48}, {0, 27}}, 0, FlyInFrames + 3},
    {"a scan code of 27 ends the intro like Esc", {{0, 0}, {0, 27}}, 0, FlyInFrames + 2},
    {"Esc typed at the tenth poll", {{10, 27}}, 0, FlyInFrames + 10},
    {"Ctrl-Break during the fly-in stops at the first key read", {{0, -1}}, 255, FlyInFrames},
    {"Ctrl-Break stops even with keys waiting", {{0, 'x'}, {3, -1}, {5, 27}}, 255,
     FlyInFrames + 2},
};

int RunWithKeys(const std::vector<Key>& keys) {
    HeadlessReset();
    for (const Key& k : keys) {
        // The sign is tested before the cast, since -1 as a byte would become the ordinary code
        // 255.
        if (k.code < 0)
            HeadlessTypeBreak(k.poll);
        else
            HeadlessTypeKey(k.poll, static_cast<uint8_t>(k.code));
    }
    return HeadlessRunProgram();
}

TEST(Program, EveryWayOutShowsItsFramesAndExitCode) {
    for (const WayOut& w : WaysOut) {
        EXPECT_EQ(RunWithKeys(w.keys), w.exitCode) << w.name;
        EXPECT_EQ(HeadlessFramesShown(), w.frames) << w.name;
    }
}

TEST(Program, AfterEscTheTextScreenHoldsTheThreeSignOffLinesAlone) {
    ASSERT_EQ(RunWithKeys({{0, 27}}), 0);
    EXPECT_FALSE(HeadlessInGraphicsMode());
    const size_t lengths[3] = {47, 45, 21};
    for (int row = 0; row < 3; ++row) {
        const std::string line = Trimmed(HeadlessTextRow(row));
        EXPECT_EQ(line.size(), lengths[row]) << line;
        for (char c : line)
            EXPECT_TRUE(c >= 32 && c < 127) << line;
    }
    for (int row = 3; row < TextRows; ++row)
        EXPECT_EQ(Trimmed(HeadlessTextRow(row)), "") << row;
}

TEST(Program, CtrlBreakWritesCaretCAndLeavesTheDisplayInGraphics) {
    ASSERT_EQ(RunWithKeys({{0, -1}}), 255);
    EXPECT_TRUE(HeadlessInGraphicsMode());
    EXPECT_EQ(Trimmed(HeadlessTextRow(0)), "^C");
}

TEST(BannerBounce, OffsetsRunTo150AndBackWithAPeriodOf99) {
    int16_t offset = 0;
    BannerDirection direction = BannerDirection::Down;
    std::vector<int16_t> drawn;
    for (int frame = 0; frame < 400; ++frame) {
        // Both arguments are updated in place and carry the bounce from one frame to the next.
        MoveBanner(offset, direction);
        drawn.push_back(offset);
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(drawn[i], 3 * (i + 1)) << i;  // 3, 6, ... 150
    // 50 frames down and 49 back make the period of 99: i = 98 gives 150 - 3 * 49 = 3, and the
    // starting 0 is not drawn again.
    for (int i = 50; i < 99; ++i)
        EXPECT_EQ(drawn[i], 150 - 3 * (i - 49)) << i;  // 147, ... 3
    EXPECT_EQ(drawn[99], 3);  // 3 twice in a row at the turn
    for (size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(drawn[i] >= 3 && drawn[i] <= 150 && drawn[i] % 3 == 0) << drawn[i];
        if (i >= 99) {
            ASSERT_EQ(drawn[i], drawn[i - 99]) << i;
        }
    }
}

TEST(RotationAngle, StepsFiveDegreesAndWrapsAt360) {
    const struct {
        int16_t in, out;
    } cases[] = {{0, 5}, {5, 10}, {85, 90}, {175, 180}, {350, 355}, {355, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NextAngle(c.in), c.out) << "after " << c.in;
}

// The pose cache keeps one slot for each of the 72 angles: the frame loop must meet each of them
// once a turn and come back to where it started.
TEST(RotationAngle, MeetsEach72AnglesOnceATurnAndComesBack) {
    std::set<int16_t> met;
    int16_t angle = 0;
    for (int frame = 0; frame < 72; ++frame) {
        met.insert(angle);
        angle = NextAngle(angle);
    }
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(met.size(), 72u);
}

}  // namespace
