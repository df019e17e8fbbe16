// Unit tests of the capture tool's parts: key names, the command line, the GIF's pace, the
// sharp 4:3 scaling and the frames as YUV for the video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/gif_timing.h"
#include "capture/keys.h"
#include "capture/options.h"
#include "capture/scaling.h"
#include "capture/yuv.h"

namespace {

// Feeds tables of small cases and made-up frames to the capture tool's parsers, timing, scaling
// and colour conversion, and compares what comes back with values worked out beforehand. The tests
// share no state and may run in any order; two helpers turn key lists into plain numbers and
// argument lists into the array the option parser takes. The last test builds on the earlier ones:
// it takes the row mapping and palette conversion as its reference, so a failure there is best
// read after those for scaling and palette colours.
constexpr int Break = -1;

// The keystrokes as codes, a break as -1.
std::vector<int> Codes(const std::vector<TypedKey>& keys) {
    std::vector<int> codes;
    // A break is told by its flag, not by its code. The parser refuses 256 and -1, so -1 cannot be
    // mistaken for a typed code.
    for (const TypedKey& key : keys)
        codes.push_back(key.isBreak ? Break : key.code);
    return codes;
}

struct KeyCase {
    const char* text;
    std::vector<int> codes;
};

TEST(CaptureKeys, NamesAndCodesBecomeWhatTheKeyboardDelivers) {
    // Function and arrow keys arrive as two keystrokes, a 0 and then a scan code, so one name
    // yields two codes. F1 to F10 run from 0x3B to 0x44.
    const KeyCase cases[] = {
        {"27", {27}},
        {"0,255", {0, 255}},
        {"esc", {27}},
        {"ESC", {27}},  // names are matched without regard to case
        {"enter,space", {13, 32}},
        {"f1,f10", {0, 0x3B, 0, 0x44}},
        {"f11,f12", {0, 0x85, 0, 0x86}},  // not in line with F1 to F10
        {"up,down,left,right", {0, 0x48, 0, 0x50, 0, 0x4B, 0, 0x4D}},
        {"65,break,66", {65, Break, 66}},
    };
    for (const KeyCase& c : cases) {
        std::vector<TypedKey> keys;
        std::string error;
        // A failed parse ends the test here, because the keys would mean nothing; a wrong code
        // below only marks its case and lets the others run.
        ASSERT_TRUE(ParseKeyList(c.text, keys, error)) << c.text << ": " << error;
        EXPECT_EQ(Codes(keys), c.codes) << c.text;
    }
}

TEST(CaptureKeys, TooManyKeystrokesAreRefused) {
    // The loop starts at 1 because the text already holds one entry. MaxTypedKeys / 2 entries of
    // two keystrokes fill the list exactly, which needs MaxTypedKeys to be even.
    std::string text = "f1";  // two keystrokes each
    for (size_t i = 1; i < MaxTypedKeys / 2; ++i)
        text += ",f1";
    std::vector<TypedKey> keys;
    std::string error;
    EXPECT_TRUE(ParseKeyList(text, keys, error)) << error;
    EXPECT_EQ(keys.size(), MaxTypedKeys);
    // The code 65 is a single keystroke, so this list is just one over the limit.
    EXPECT_FALSE(ParseKeyList(text + ",65", keys, error));
}

TEST(CaptureKeys, BadEntriesAreRefused) {
    // Empty entries are refused wherever they stand: alone, in the middle or after a last comma.
    // Numbers must be decimal and fit 0 to 255, and a name must match whole, so "escape" does not
    // pass as "esc".
    for (const char* text : {"", "256", "1,,2", "esc,", "f13", "-1", "0x1B", "1000", "escape"}) {
        std::vector<TypedKey> keys;
        std::string error;
        EXPECT_FALSE(ParseKeyList(text, keys, error)) << text;
        // The message must name the option, so that the user can tell which argument was wrong.
        EXPECT_NE(error.find("--type"), std::string::npos) << text;
    }
}

struct OptionCase {
    std::vector<const char*> arguments;
    bool accepted;
    OutputFormat format;
    uint32_t escAfter;
    uint32_t frame;
    int scale;
    uint32_t fps = DefaultVideoFps;
};

// The program name is left out, so ParseOptions is given the arguments alone, and an empty list
// reaches it as a count of 0. The cast drops const from string literals, so ParseOptions must not
// write through these pointers.
bool Parse(const std::vector<const char*>& arguments, CaptureOptions& options, std::string& error) {
    std::vector<char*> argv;
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CaptureOptions, ValuesDefaultsAndRefusals) {
    using F = OutputFormat;
    const OptionCase cases[] = {
        {{"x.raw"}, true, F::Raw, DefaultEscAfter, 0, 1},
        // Pictures keep the window's 4:3 shape unless told: 640 x 480.
        {{"x.PNG"}, true, F::Png, DefaultEscAfter, 0, 2},
        {{"--esc-after", "5", "x.gif"}, true, F::Gif, 5, 0, 2},
        {{"--scale", "1", "x.gif"}, true, F::Gif, DefaultEscAfter, 0, 1},
        {{"--scale", "1", "x.png"}, true, F::Png, DefaultEscAfter, 0, 1},
        {{"--esc-after=5", "--scale=3", "x.gif"}, true, F::Gif, 5, 0, 3},
        {{"x.mp4"}, true, F::Mp4, DefaultEscAfter, 0, 4},  // 1280 x 960 unless told
        {{"--scale", "1", "x.mp4"}, true, F::Mp4, DefaultEscAfter, 0, 1},
        {{"--fps", "60", "x.mp4"}, true, F::Mp4, DefaultEscAfter, 0, 4, 60},
        {{"--fps=1000", "x.mp4"}, true, F::Mp4, DefaultEscAfter, 0, 4, 1000},
        {{"--fps", "0", "x.mp4"}, false, F::Mp4, 0, 0, 0},
        {{"--fps", "1001", "x.mp4"}, false, F::Mp4, 0, 0, 0},
        {{"--fps", "59.94", "x.mp4"}, false, F::Mp4, 0, 0, 0},
        {{"--fps", "60", "x.gif"}, false, F::Gif, 0, 0, 0},
        {{"x.mp4", "--fps"}, false, F::Mp4, 0, 0, 0},
        {{"--frame", "39", "x.png"}, true, F::Png, DefaultEscAfter, 39, 2},
        // A frame after the default run lengthens the run rather than failing.
        {{"--frame", "300", "x.png"}, true, F::Png, 262, 300, 2},
        {{"--frame", "300", "--esc-after", "100", "x.png"}, false, F::Png, 0, 0, 0},
        {{"--frame", "138", "--esc-after", "100", "x.png"}, true, F::Png, 100, 138, 2},
        {{"--frame", "5", "x.gif"}, false, F::Gif, 0, 0, 0},
        {{"--frame", "0", "x.png"}, false, F::Png, 0, 0, 0},
        {{"--scale", "2", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"--scale", "9", "x.png"}, false, F::Png, 0, 0, 0},
        {{"--scale", "0", "x.png"}, false, F::Png, 0, 0, 0},
        {{"--esc-after", "0", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"--esc-after", "1000001", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"--esc-after", "12a", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"--esc-after"}, false, F::Raw, 0, 0, 0},
        {{"--type", "f13", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"--fast", "x.raw"}, false, F::Raw, 0, 0, 0},
        {{"x.jpg"}, false, F::Raw, 0, 0, 0},
        {{".png"}, false, F::Raw, 0, 0, 0},
        {{"a.raw", "b.raw"}, false, F::Raw, 0, 0, 0},
        {{}, false, F::Raw, 0, 0, 0},
    };
    for (const OptionCase& c : cases) {
        std::string label;
        for (const char* argument : c.arguments)
            label += std::string(argument) + " ";
        CaptureOptions options;
        std::string error;
        const bool accepted = Parse(c.arguments, options, error);
        ASSERT_EQ(accepted, c.accepted) << label << error;
        if (!accepted) {
            EXPECT_FALSE(error.empty()) << label;
            EXPECT_EQ(error.find('\n'), std::string::npos) << label;
            continue;
        }
        EXPECT_EQ(options.format, c.format) << label;
        EXPECT_EQ(options.escAfter, c.escAfter) << label;
        EXPECT_EQ(options.frame, c.frame) << label;
        EXPECT_EQ(options.scale, c.scale) << label;
        EXPECT_EQ(options.fps, c.fps) << label;
    }
}

TEST(CaptureOptions, HelpNeedsNoOutput) {
    CaptureOptions options;
    std::string error;
    // An empty command line is refused in the table above, but help alone passes.
    EXPECT_TRUE(Parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

// Every GIF frame is shown for the same time, within 5% of the intro's own pace for the shown
// frames it stands for, and not below the 2/100 s that browsers show as 1/10 s.
TEST(CaptureGifPace, EqualDelaysWithin5PercentOfTheIntrosPace) {
    const double intro = 100.0 * ShownFramesPerGifFrame / FramesPerSecond;
    EXPECT_GE(GifDelayHundredths, 2);
    EXPECT_LE(GifDelayHundredths, intro * 1.05 + 1e-9);
    EXPECT_GE(GifDelayHundredths, intro * 0.95);
}

TEST(CaptureScaling, SizesAreTheFrameOrFourByThree) {
    // Scale 1 keeps the frame's own 200 rows; from 2 up the height is 240 * scale, which gives
    // 4:3.
    EXPECT_EQ(ScaledWidth(1), 320);
    EXPECT_EQ(ScaledHeight(1), 200);
    EXPECT_EQ(ScaledWidth(4), 1280);
    EXPECT_EQ(ScaledHeight(4), 960);
    EXPECT_EQ(ScaledHeight(8), 1920);
}

TEST(CaptureScaling, EveryRowIsRepeatedEvenlyInOrder) {
    // Scale 1 is left out because it does not stretch the rows.
    for (int scale = 2; scale <= MaxScale; ++scale) {
        std::vector<int> runs(FrameHeight, 0);
        int previous = 0;
        for (int y = 0; y < ScaledHeight(scale); ++y) {
            const int row = SourceRow(y, scale);
            // A source row may repeat or give way to the next one, but is never skipped or
            // revisited.
            ASSERT_TRUE(row == previous || row == previous + 1) << scale << " " << y;
            ASSERT_LT(row, FrameHeight);
            ++runs[row];
            previous = row;
        }
        // Each source row covers 1.2 * scale output rows, so its run is that number rounded down
        // or up: 2 or 3 at scale 2, exactly 6 at scale 5.
        const int shortest = 12 * scale / 10, longest = (12 * scale + 9) / 10;
        for (int row = 0; row < FrameHeight; ++row)
            ASSERT_TRUE(runs[row] == shortest || runs[row] == longest)
                << "scale " << scale << " row " << row << " shown " << runs[row] << " times";
    }
}

TEST(CaptureScaling, ColumnsAreRepeatedScaleTimes) {
    // Neighbouring pixels differ by 7, and pixels one above the other by 193 modulo 256, so a
    // column or row off by one shows.
    std::vector<uint8_t> frame(FramePixels);
    for (int i = 0; i < FramePixels; ++i)
        frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
    std::vector<uint8_t> row(static_cast<size_t>(ScaledWidth(3)));
    ScaleRow(frame.data(), 3, 100, row.data());
    // The row comes from SourceRow itself, so this test judges only the columns: output columns 0
    // to 2 show pixel 0, 3 to 5 pixel 1.
    const int source = SourceRow(100, 3);
    for (int x = 0; x < ScaledWidth(3); ++x)
        ASSERT_EQ(row[x], frame[source * FrameWidth + x / 3]) << x;
}

TEST(CaptureScaling, SixBitColoursSpreadToFullRange) {
    uint8_t dac[DacBytes] = {0, 1, 32, 63, 64 + 5};
    uint8_t rgb[DacBytes];
    DacToRgb(dac, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 4);
    // Multiplying by 4 alone would give 128 here and 252 for 63, short of full white.
    EXPECT_EQ(rgb[2], 130);
    EXPECT_EQ(rgb[3], 255);
    EXPECT_EQ(rgb[4], 20);  // only the low six bits count
}

// A DAC colour and its expected samples: luma runs from 16 for black to 235 for white, and 128 in
// both chromas means no colour.
struct ColourCase {
    const char* name;
    uint8_t red, green, blue;  // six-bit DAC values
    uint8_t luma, blueChroma, redChroma;
};

TEST(CaptureYuv, PaletteColoursBecomeBt709LimitedRange) {
    const ColourCase cases[] = {
        {"black", 0, 0, 0, 16, 128, 128},
        {"white", 63, 63, 63, 235, 128, 128},
        {"grey", 32, 32, 32, 128, 128, 128},  // 32 is 130 of 255
        {"red", 63, 0, 0, 63, 102, 240},
        {"green", 0, 63, 0, 173, 42, 26},
        {"blue", 0, 0, 63, 32, 240, 118},
    };
    uint8_t dac[DacBytes] = {};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // Case i becomes palette entry i, three bytes each, so the results are read back at the
        // same index.
        dac[3 * i] = cases[i].red;
        dac[3 * i + 1] = cases[i].green;
        dac[3 * i + 2] = cases[i].blue;
    }
    uint8_t luma[256], blue[256], red[256];
    PaletteToYuv(dac, luma, blue, red);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(luma[i], cases[i].luma) << cases[i].name;
        EXPECT_EQ(blue[i], cases[i].blueChroma) << cases[i].name;
        EXPECT_EQ(red[i], cases[i].redChroma) << cases[i].name;
    }
}

// Every luma sample is its pixel's colour, placed as the sharp scaling places it, and every
// chroma sample the mean of the four pixels it covers, at every scale.
TEST(CaptureYuv, FramesAreSharpAndChromaIsTheMeanOfFourPixels) {
    std::vector<uint8_t> frame(FramePixels);
    // Colours change every seven pixels, an odd run, so some of the two by two blocks below mix
    // colours and their mean is really tested.
    for (int i = 0; i < FramePixels; ++i)
        frame[i] = static_cast<uint8_t>((i / 7) * 13 + (i / 320) * 5);
    uint8_t dac[DacBytes];
    for (int i = 0; i < DacBytes; ++i)
        dac[i] = static_cast<uint8_t>((i * 29) % 64);
    uint8_t luma[256], blue[256], red[256];
    PaletteToYuv(dac, luma, blue, red);
    for (int scale = 1; scale <= MaxScale; ++scale) {
        const int width = ScaledWidth(scale), height = ScaledHeight(scale);
        std::vector<uint8_t> yuv(YuvFrameBytes(scale));
        // One full luma plane and two chroma planes of a quarter each: 64000 + 2 * 16000 = 96000
        // bytes at scale 1. The loops below index by these sizes, so a wrong one must stop the
        // test.
        ASSERT_EQ(yuv.size(), static_cast<size_t>(width) * height * 3 / 2);
        FrameToYuv(frame.data(), dac, scale, yuv.data());
        // The pixel shown at output column x of output row y.
        auto at = [&](int x, int y) { return frame[SourceRow(y, scale) * FrameWidth + x / scale]; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(yuv[y * width + x], luma[at(x, y)]) << scale << ": " << x << "," << y;
        // The planes follow one another without gaps: luma, blue, red.
        const uint8_t* bluePlane = yuv.data() + width * height;
        const uint8_t* redPlane = bluePlane + width * height / 4;
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                // The block is taken from output pixels, after scaling, so at larger scales its
                // four pixels are often the same source pixel.
                const uint8_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y),
                              c = at(2 * x, 2 * y + 1), d = at(2 * x + 1, 2 * y + 1);
                const int i = y * width / 2 + x;
                // Adding 2 before dividing rounds to the nearest, halves upward: a sum of 10 gives
                // 3. The bytes are added as int, so the sum cannot wrap.
                ASSERT_EQ(bluePlane[i], (blue[a] + blue[b] + blue[c] + blue[d] + 2) / 4)
                    << scale << ": " << x << "," << y;
                ASSERT_EQ(redPlane[i], (red[a] + red[b] + red[c] + red[d] + 2) / 4)
                    << scale << ": " << x << "," << y;
            }
    }
}

}  // namespace
