// lumivane-capture: plays the intro on the headless machine and records every frame it shows.
#include <stdio.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/host/host.h"
#include "capture/options.h"
#include "capture/progress.h"
#include "capture/sink.h"

namespace {

// Exit codes of the tool itself; every other code is the intro's.
constexpr int ExitOutputFailed = 1;
constexpr int ExitBadUsage = 2;
constexpr uint8_t EscCode = 27;

// The recording in progress, handed to the frame observer.
struct Recording {
    FrameSink* sink;
    uint32_t shown;
    bool failed;
};

void OnFrame(const uint8_t* pixels, const uint8_t* dac, void* context) {
    Recording& recording = *static_cast<Recording*>(context);
    ++recording.shown;
    if (!recording.failed && !recording.sink->Frame(pixels, dac))
        recording.failed = true;
    ShowProgress(recording.shown);
}

void TypeKeys(const CaptureOptions& options) {
    for (const TypedKey& key : options.keys) {
        if (key.isBreak)
            HeadlessTypeBreak(0);
        else
            HeadlessTypeKey(0, key.code);
    }
    HeadlessTypeKey(options.escAfter, EscCode);
}

// The frames the run will show: the fly-in, then main-loop frames up to the one that takes Esc.
// Keys typed ahead are taken first, one a frame; a break ends the run at the first key read.
uint32_t ExpectedFrames(const CaptureOptions& options) {
    uint32_t taken = 0;
    for (const TypedKey& key : options.keys) {
        if (key.isBreak)
            return FlyInFrames;
        ++taken;
        if (key.code == EscCode)
            return FlyInFrames + taken;
    }
    return FlyInFrames + (options.escAfter > taken ? options.escAfter : taken + 1);
}

// What the text screen holds at the end: its non-blank rows, without trailing blanks.
void PrintTextScreen() {
    for (int row = 0; row < TextRows; ++row) {
        const std::string text = HeadlessTextRow(row);
        const size_t end = text.find_last_not_of(' ');
        if (end != std::string::npos)
            fprintf(stderr, "%s\n", text.substr(0, end + 1).c_str());
    }
}

void Fail(const std::string& message) {
    fprintf(stderr, "lumivane-capture: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    CaptureOptions options;
    std::string error;
    if (!ParseOptions(argc - 1, argv + 1, options, error)) {
        Fail(error);
        return ExitBadUsage;
    }
    if (options.help) {
        PrintUsage();
        return 0;
    }
    std::unique_ptr<FrameSink> sink = OpenSink(options, error);
    if (!sink) {
        Fail(error);
        return ExitBadUsage;
    }

    Recording recording = {sink.get(), 0, false};
    HeadlessReset();
    HeadlessObserveFrames(OnFrame, &recording);
    TypeKeys(options);
    StartProgress(ExpectedFrames(options));
    const int code = HeadlessRunProgram();
    EndProgress();

    bool written = !recording.failed;
    if (written)
        written = sink->Finish(recording.shown);
    if (!written)
        Fail(sink->error);
    sink.reset();
    PrintTextScreen();
    if (!written && code == 0)
        return ExitOutputFailed;
    return code;
}
