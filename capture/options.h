// The capture tool's command line.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "capture/keys.h"

// The frames the fly-in shows before the first main-loop frame.
constexpr uint32_t FlyInFrames = 38;
// More than one full banner bounce (99 main-loop frames), so a recording shows all of it.
constexpr uint32_t DefaultEscAfter = 140;
constexpr uint32_t MaxEscAfter = 1000000;
constexpr int MaxScale = 8;
// A video's frames a second: each shown frame is one video frame, so this is the pace it
// plays at; the intro's own 70 unless told (60 plays smoothly on a 60 Hz screen, 14% slower).
constexpr uint32_t DefaultVideoFps = 70;
constexpr uint32_t MaxVideoFps = 1000;
// The code of Esc, which ends the intro.
constexpr uint8_t EscCode = 27;

enum class OutputFormat { Raw, Png, Gif, Mp4 };

// The scale a format gets unless told: pictures keep the 4:3 shape of the window at the
// smallest size that can (640 x 480), a video 1280 x 960, a .raw the frames as they are.
constexpr int DefaultScale(OutputFormat format) {
    return format == OutputFormat::Mp4 ? 4 : format == OutputFormat::Raw ? 1 : 2;
}

struct CaptureOptions {
    bool help = false;
    // The main-loop frame that takes the Esc.
    uint32_t escAfter = DefaultEscAfter;
    // Keys waiting before the first frame, in the order typed.
    std::vector<TypedKey> keys;
    // The shown frame a .png holds, 1 being the first fly-in frame; 0 for the last.
    uint32_t frame = 0;
    int scale = 1;
    uint32_t fps = DefaultVideoFps;
    OutputFormat format = OutputFormat::Raw;
    std::string output;
};

// Reads the arguments after the program name. On a bad option or value returns false with a
// one-line description in error.
bool ParseOptions(int argc, char** argv, CaptureOptions& options, std::string& error);

// The frames the run will show: the fly-in, then main-loop frames up to the one that takes Esc.
// Keys typed ahead are taken first, one a frame; a break ends the run at the first key read.
uint32_t RunFrames(const CaptureOptions& options);

// The --help text.
void PrintUsage();
