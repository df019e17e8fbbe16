// The window's pace against a display of its own, on a clock that only moves when the pace
// sleeps or a present waits for a refresh: which frame each present shows, and when.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/native/window_pace.h"

namespace {

// A display refreshing every RefreshPeriod microseconds from 0 whose presents wait for the
// next refresh when Synced; the clock in microseconds.
int64_t Time;
int64_t RefreshPeriod;
bool Synced;
struct Shown {
    int64_t at;
    uint32_t frame;
};
std::vector<Shown> Presents;
uint32_t Frame;

int64_t Now() { return Time; }
void SleepUntil(int64_t at) { Time = at > Time ? at : Time; }
void NoEvents() {}
void Present(bool) {
    if (Synced)
        Time = (Time / RefreshPeriod + 1) * RefreshPeriod;
    Presents.push_back({Time, Frame});
}
const WindowClock Clock = {1000000, Now, SleepUntil};
const WindowPresents Window = {NoEvents, Present};

// Plays `frames` frames, each taking `work` microseconds to compose.
void Play(int frames, int64_t work) {
    for (int i = 0; i < frames; ++i) {
        Time += work;
        ++Frame;
        ShowPacedFrame(Clock, Window);
    }
}

void Open(int64_t milliHz, bool synced) {
    unsetenv("LUMIVANE_REFRESH_HZ");
    Time = 1000;
    Frame = 0;
    Presents.clear();
    Synced = synced;
    RefreshPeriod = milliHz ? 1000000000 / milliHz : 1;
    SetWindowDisplay(milliHz, synced);
    NoteFirstPresent(Clock);
}

// Frames presented per second of the clock over the presents from `from` on, and whether each
// present showed the next frame, each frame once.
double Rate(size_t from) {
    return (Presents.size() - from - 1) * 1e6 / (Presents.back().at - Presents[from].at);
}
bool EveryFrameOnce(size_t from) {
    for (size_t i = from + 1; i < Presents.size(); ++i)
        if (Presents[i].frame != Presents[i - 1].frame + 1)
            return false;
    return true;
}

TEST(ShowPacedFrame, LockedDisplaysShowEveryFrameForTheSameNumberOfRefreshes) {
    const struct {
        int64_t milliHz;
        int presentsPerFrame;
        double rate;
    } cases[] = {{60000, 1, 60}, {75000, 1, 75}, {144000, 2, 72}, {240000, 3, 80}};
    for (const auto& c : cases) {
        Open(c.milliHz, true);
        Play(300, 2000);
        // One present a refresh; a frame's presents after the first show it again.
        ASSERT_EQ(Presents.size(), 300u * c.presentsPerFrame);
        for (size_t i = 1; i < Presents.size(); ++i)
            ASSERT_EQ(Presents[i].at - Presents[i - 1].at, RefreshPeriod) << c.milliHz << " at " << i;
        EXPECT_NEAR(Presents.size() / c.presentsPerFrame * 1e6 / (Presents.back().at - Presents[0].at),
                    c.rate, 0.5) << c.milliHz;
    }
}

TEST(ShowPacedFrame, OtherDisplaysGet70ByTheClock) {
    for (const int64_t milliHz : {0, 50000, 100000}) {
        Open(milliHz, milliHz > 0);
        Play(700, 2000);
        EXPECT_NEAR(Rate(0), milliHz == 50000 ? 50 : 70, 0.5) << milliHz;
    }
}

TEST(ShowPacedFrame, ASlowFrameIsShownLateNeverSkipped) {
    Open(60000, true);
    Play(10, 2000);
    Play(1, 40000);
    Play(10, 2000);
    EXPECT_EQ(Presents.size(), 21u);
    EXPECT_TRUE(EveryFrameOnce(0));
}

TEST(ShowPacedFrame, AWindowMovedToAnotherDisplayCarriesOnWithoutAJump) {
    Open(60000, true);
    Play(60, 2000);
    // To a 144 Hz display, then to a 50 Hz one (by the clock), then back to 60.
    RefreshPeriod = 1000000000 / 144000;
    SetWindowDisplay(144000, true);
    Play(144, 2000);
    RefreshPeriod = 1000000000 / 50000;
    SetWindowDisplay(50000, true);
    Synced = false;
    Play(140, 2000);
    RefreshPeriod = 1000000000 / 60000;
    Synced = true;
    SetWindowDisplay(60000, true);
    Play(60, 2000);
    // Every frame reached the display in order; at 144 Hz each twice, at 50 by the clock only
    // those a refresh shows.
    uint32_t last = 0;
    for (const Shown& shown : Presents) {
        ASSERT_GE(shown.frame, last);
        ASSERT_LE(shown.frame, last + 2) << "a jump at " << shown.at;
        last = shown.frame;
    }
    EXPECT_EQ(last, 404u);
}

// A display that says its presents wait for the sync, and whose presents come back at once.
TEST(ShowPacedFrame, ASyncThatDoesNotWaitIsFoundOutAndTheClockTakesOver) {
    Open(60000, true);
    Synced = false;
    Play(300, 2000);
    const size_t late = Presents.size() - 140;
    EXPECT_NEAR(Rate(late), 70, 0.5);
    EXPECT_TRUE(EveryFrameOnce(0));
    // Held to the display's rate by the clock until it was found out, a second or so.
    EXPECT_LT(Presents[100].at - Presents[0].at, 2000000);
    // A window opened again trusts its sync again.
    Open(60000, true);
    Play(120, 2000);
    EXPECT_NEAR(Rate(0), 60, 0.5);
}

TEST(ShowPacedFrame, TheTestSettingStandsForADisplayThatIsWaitedForByTheClock) {
    setenv("LUMIVANE_REFRESH_HZ", "75", 1);
    Time = 1000;
    Frame = 0;
    Presents.clear();
    Synced = false;
    SetWindowDisplay(0, false);
    NoteFirstPresent(Clock);
    Play(150, 2000);
    unsetenv("LUMIVANE_REFRESH_HZ");
    EXPECT_EQ(Presents.size(), 150u);
    EXPECT_TRUE(EveryFrameOnce(0));
    EXPECT_NEAR(Rate(0), 75, 0.1);
}

}  // namespace
