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
