// The frame's copies over spans against their plain form, two whole copies a frame: the intro
// is run once with the copies made whole before every frame, which is the plain form, and once
// as it stands, and every frame shown must be the same, pixels and DAC; and whenever a frame is
// shown, VideoMemory must hold all of WorkScreen, as after a whole copy, though the shows as it
// stands leave their holes out (the headless show copies exactly the spans less the holes).
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "platform/headless/headless.h"
#include "raster/raster.h"
#include "tests/lib/crc32.h"

namespace {

// Whole periods of the rotation (72 frames) and the bounce (99): long enough for every pose to
// be kept, which the pose cache spreads over the turns after the first (some 15 at its pace),
// and met kept again.
constexpr uint32_t MainLoopFrames = 1584;
constexpr uint8_t EscKey = 27;

struct IntroRun {
    bool whole;
    std::vector<uint32_t> crcs;
    uint32_t framesUnlikeWorkScreen = 0;
    uint32_t bytesLeftOut = 0;
    // The bytes each show left out.
    std::vector<uint32_t> leftOut;
};

void Watch(const uint8_t* pixels, const uint8_t* dac, void* context) {
    IntroRun& run = *static_cast<IntroRun*>(context);
    run.crcs.push_back(Crc32(Crc32(0, pixels, ScreenBytes), dac, 768));
    if (memcmp(pixels, WorkScreen, ScreenBytes) != 0)
        ++run.framesUnlikeWorkScreen;
    run.leftOut.push_back(HeadlessBytesLeftOut() - run.bytesLeftOut);
    run.bytesLeftOut = HeadlessBytesLeftOut();
    if (run.whole)
        ResetFrameCopies();
}

IntroRun RunIntroWatched(bool whole) {
    IntroRun run;
    run.whole = whole;
    HeadlessReset();
    HeadlessTypeKey(MainLoopFrames, EscKey);
    HeadlessObserveFrames(Watch, &run);
    EXPECT_EQ(HeadlessRunProgram(), 0);
    run.bytesLeftOut = HeadlessBytesLeftOut();
    return run;
}

TEST(FrameCopiesEquivalence, EveryFrameAsWithTwoWholeCopies) {
    const IntroRun plain = RunIntroWatched(true), spans = RunIntroWatched(false);
    ASSERT_EQ(plain.crcs.size(), 38 + MainLoopFrames);
    ASSERT_EQ(spans.crcs.size(), plain.crcs.size());
    for (size_t frame = 0; frame < plain.crcs.size(); ++frame)
        ASSERT_EQ(spans.crcs[frame], plain.crcs[frame]) << "frame " << frame + 1;
    EXPECT_EQ(spans.framesUnlikeWorkScreen, 0u);
    // Whole copies before every frame leave no kept pose a hole; as it stands, the frames that
    // show kept poses leave hundreds of bytes out, a frame of the run 400 on average though the
    // poses are kept only over its first 15 turns or so.
    EXPECT_EQ(plain.bytesLeftOut, 0u);
    EXPECT_GT(spans.bytesLeftOut, 400u * MainLoopFrames);
}

// The poses are kept over the turns after the first, whose frames then cost what they cost
// without spare memory: the first turn's shows leave nothing out, as no pose is kept yet, and
// in the last turn most shows leave holes out, every pose being kept (a show leaves none out
// where the banner's rows, this frame's and the last's, cover its holes, or where a pose kept
// between two kept ones was left too little of them: how many depends on the order the poses
// were kept in, 49 of the 72 at the keeping's pace of today).
TEST(FrameCopiesEquivalence, PosesAreKeptAfterTheFirstTurnAndAllOfThemWithTheirHoles) {
    const IntroRun run = RunIntroWatched(false);
    ASSERT_EQ(run.leftOut.size(), 38 + MainLoopFrames);
    for (size_t frame = 0; frame < 38 + 72; ++frame)
        EXPECT_EQ(run.leftOut[frame], 0u) << "frame " << frame + 1;
    uint32_t framesWithHoles = 0;
    for (size_t frame = run.leftOut.size() - 72; frame < run.leftOut.size(); ++frame)
        framesWithHoles += run.leftOut[frame] > 0;
    EXPECT_GT(framesWithHoles, 72u / 2);
}

}  // namespace
