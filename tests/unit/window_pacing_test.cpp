// The frames a display in vertical sync is given, over two seconds of refreshes at common
// rates: what each refresh shows, how far apart the frames it shows are, and how often one is
// held.
#include <gtest/gtest.h>

#include "platform/native/pacing.h"

namespace {

struct PacingCase {
    int hz;
    int presentedPerSecond;  // frames handed to the display
    int shownPerSecond;      // different frames the refreshes show
    int largestGap;          // the most frames one refresh moves on from the last
    int heldPerSecond;       // refreshes that show the frame the one before showed
    int longestHold;         // the most refreshes in a row that show one frame
};

const PacingCase PacingCases[] = {
    {60, 60, 60, 2, 0, 1},    // one frame in seven is never shown, and never presented
    {70, 70, 70, 1, 0, 1},    // each refresh its own frame
    {75, 70, 70, 1, 5, 2},    // five refreshes a second must show a frame again
    {120, 70, 70, 1, 50, 2},  // each frame one or two refreshes
    {144, 70, 70, 1, 74, 3},  // each frame two or three refreshes
};

TEST(FrameIsPresented, EachRefreshShowsTheLatestFrameAndHoldsOnlyWhenItMust) {
    for (const PacingCase& c : PacingCases) {
        // Time in units of 1 / (70 * hz) seconds: frame n at n * hz, refresh k at k * 70.
        const int seconds = 2;
        int presented = 0, shownChanges = 0, held = 0, largestGap = 0, longestHold = 0, hold = 0;
        int64_t lastPresented = -1, lastShown = -1;
        uint32_t frame = 0;
        for (int64_t refresh = 0; refresh < int64_t{c.hz} * seconds; ++refresh) {
            // Every frame composed by this refresh's moment, presented or passed over.
            for (; int64_t{frame} * c.hz <= refresh * FramesPerSecond; ++frame) {
                if (FrameIsPresented(frame, c.hz)) {
                    lastPresented = frame;
                    ++presented;
                }
            }
            const int64_t latestComposed = frame - 1;
            ASSERT_EQ(lastPresented, latestComposed)
                << c.hz << " Hz: refresh " << refresh << " shows an older frame than the latest";
            if (lastShown >= 0 && lastPresented == lastShown) {
                ++held;
                ++hold;
            } else {
                if (lastShown >= 0 && lastPresented - lastShown > largestGap)
                    largestGap = static_cast<int>(lastPresented - lastShown);
                ++shownChanges;
                hold = 1;
            }
            if (hold > longestHold)
                longestHold = hold;
            lastShown = lastPresented;
        }
        // Frames composed after the last refresh are not counted among those presented.
        EXPECT_EQ(presented, c.presentedPerSecond * seconds) << c.hz << " Hz: presented";
        EXPECT_EQ(shownChanges, c.shownPerSecond * seconds) << c.hz << " Hz: shown";
        EXPECT_EQ(largestGap, c.largestGap) << c.hz << " Hz: largest gap";
        EXPECT_EQ(held, c.heldPerSecond * seconds) << c.hz << " Hz: held";
        EXPECT_EQ(longestHold, c.longestHold) << c.hz << " Hz: longest hold";
    }
}

TEST(FrameIsPresented, EveryFrameWhereTheRateIsUnknown) {
    for (uint32_t frame = 0; frame < 1000; ++frame)
        ASSERT_TRUE(FrameIsPresented(frame, 0)) << frame;
}


// The clock's pace: each call is given when its frame is due and its number; a window held up
// for more than a frame starts afresh where it is, instead of racing through what it missed.
TEST(TakeFrameDue, KeepsTheClocksPaceAndStartsAfreshAfterAHoldUp) {
    constexpr int64_t period = 100;
    struct Step {
        int64_t now;      // the clock when the frame is taken
        int64_t due;      // when it is to be composed
        uint32_t frame;   // its number since the pace began
    };
    const Step steps[] = {
        {5000, 5000, 0},  // the first frame: at once
        {5010, 5100, 1},  // early: wait for its time
        {5100, 5200, 2},  // on time
        {5290, 5300, 3},  // late within its period: its own time still
        {5350, 5400, 4},  // the next, early again
        {5700, 5700, 0},  // more than a period late: afresh from now
        {5720, 5800, 1},
    };
    FramePace pace;
    for (const Step& step : steps) {
        EXPECT_EQ(TakeFrameDue(pace, step.now, period), step.due) << "at " << step.now;
        EXPECT_EQ(pace.frame, step.frame) << "at " << step.now;
    }
}

}  // namespace

// The display's pace where it is smooth: n refreshes a frame, r / n nearest 70 and within 58 to
// 86; 0 (the clock) elsewhere.
TEST(RefreshesPerFrame, LocksWhereTheDisplaysRateOverNLiesNear70) {
    const struct {
        int64_t milliHz;
        int refreshes;
    } cases[] = {
        {59940, 1}, {60000, 1}, {72000, 1}, {75000, 1}, {85000, 1}, {120000, 2}, {144000, 2},
        {165000, 2}, {240000, 3},  // 80 against 60: as near, the faster
        {50000, 0}, {90000, 0}, {100000, 0}, {0, 0}, {57999, 0}, {58000, 1}, {86000, 1},
        {86001, 0}, {116000, 2}, {168000, 2}, {169000, 0}, {360000, 5},  // 169: 56.3 is nearer than 84.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshesPerFrame(c.milliHz), c.refreshes) << c.milliHz << " mHz";
}

TEST(RefreshSetting, ReadsWholeHertzAndDecimalsAndNothingElse) {
    const struct {
        const char* text;
        int64_t milliHz;
    } cases[] = {{"60", 60000}, {"59.94", 59940}, {"144.", 144000}, {"0.5", 500}, {"", 0},
                 {"sixty", 0}, {"60Hz", 0}, {"-60", 0}, {"1.2345", 0}, {"99999999999999", 0}};
    for (const auto& c : cases) {
        setenv("LUMIVANE_REFRESH_HZ", c.text, 1);
        EXPECT_EQ(RefreshSetting(), c.milliHz) << "'" << c.text << "'";
    }
    unsetenv("LUMIVANE_REFRESH_HZ");
    EXPECT_EQ(RefreshSetting(), 0);
}
