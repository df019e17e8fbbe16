// lumivane-capture: plays the intro on the headless machine and records every frame it shows.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <new>
#include <string>

#include "platform/headless/headless.h"
#include "platform/native/native.h"
#include "platform/platform.h"
#include "capture/exit_codes.h"
#include "capture/last_resort.h"
#include "capture/options.h"
#include "capture/output_file.h"
#include "capture/progress.h"
#include "capture/sink.h"
#include "capture/stop_signals.h"

namespace {

constexpr int BreakExit = 255;

// The recording in progress, handed to the frame observer.
struct Recording {
    FrameSink* sink;
    uint32_t shown;
    // The sink failed, or memory ran out; the run was ended there.
    bool failed;
    bool outOfMemory;
    // The recorder ended the run (a failure or a stop signal), not the intro.
    bool endedByRecorder;
};

// Records one frame; true when the run must end with it. Apart from OnFrame so that no object
// is alive when the run is left through ExitProgram's longjmp.
bool Record(Recording& recording, const uint8_t* pixels, const uint8_t* dac) {
    ++recording.shown;
    try {
        if (!recording.sink->Frame(pixels, dac))
            recording.failed = true;
    } catch (const std::bad_alloc&) {
        recording.failed = recording.outOfMemory = true;
    }
    ShowProgress(recording.shown);
    return recording.failed || StopSignal() != 0;
}

// The frame observer. A failure or a stop signal ends the run at a frame boundary through the
// headless machine's ExitProgram, which returns to HeadlessRunProgram as the intro's own ways out
// do: the core goes on exactly as it would, and only stops sooner.
void OnFrame(const uint8_t* pixels, const uint8_t* dac, void* context) {
    Recording& recording = *static_cast<Recording*>(context);
    if (Record(recording, pixels, dac)) {
        recording.endedByRecorder = true;
        ExitProgram(0);
    }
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

// The intro's exit codes other than Esc and a break are its run-time errors.
bool IsRunTimeError(int code) { return code != 0 && code != BreakExit; }

// What a recording ended by a stop signal holds.
std::string Kept(const CaptureOptions& options, uint32_t shown) {
    const std::string after = std::string("stopped by ") + SignalName(StopSignal()) + " after " +
                              std::to_string(shown) + " frames";
    if (options.format != OutputFormat::Png)
        return after + ", kept in " + options.output;
    const uint32_t frame = options.frame ? options.frame : shown;
    return after + "; " + options.output + " holds frame " + std::to_string(frame);
}

// Bytes as a person reads them, beside the exact count: "3.9 MB".
std::string Readable(uint64_t bytes) {
    char text[32];
    if (bytes >= 1000000)
        snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    else
        snprintf(text, sizeof text, "%.1f KB", bytes / 1e3);
    return text;
}

// The line after a recording: which file, what it holds, how large it is. For a person, like the
// progress line: only where standard error is a terminal, so that scripts that read it find the
// text screen and failures alone; and never on standard output, which may be OUTPUT itself.
void ReportWritten(const CaptureOptions& options, const OutputFile& output, const FrameSink& sink,
                   uint32_t shown) {
    if (isatty(STDERR_FILENO) != 1)
        return;
    // The recording stands whatever happens here: memory short at this point costs only the line.
    try {
        const std::string holds = sink.Holds(shown);
        uint64_t bytes = 0;
        if (output.CommittedSize(bytes))
            fprintf(stderr, "lumivane-capture: wrote %s: %s, %llu bytes (%s)\n",
                    options.output.c_str(), holds.c_str(), static_cast<unsigned long long>(bytes),
                    Readable(bytes).c_str());
        else
            fprintf(stderr, "lumivane-capture: wrote %s: %s\n", options.output.c_str(),
                    holds.c_str());
    } catch (const std::bad_alloc&) {
    }
}

// After the run: the recording completed and given OUTPUT's name, or given up without a trace.
// Once a stop signal has come the exit code says so, whatever else happened.
int Conclude(const CaptureOptions& options, OutputFile& output, FrameSink& sink,
             const Recording& recording, int code) {
    if (recording.outOfMemory)
        throw std::bad_alloc();
    std::string message;
    int failure = 0;
    if (recording.failed) {
        failure = ExitWriteFailed;
        message = sink.error;
    } else if (!recording.endedByRecorder && IsRunTimeError(code)) {
        // The intro's report is on standard output; nothing it showed stands for the run.
        failure = code;
        message = "no " + options.output + " written: the intro stopped with run-time error " +
                  std::to_string(code);
    } else if (!sink.Finish(recording.shown)) {
        failure = ExitWriteFailed;
        message = sink.error;
    } else if (!output.Commit(message)) {
        failure = ExitWriteFailed;
    }
    const int signal = StopSignal();
    if (failure != 0) {
        sink.Abandon();
        output.Abandon();
        if (StoppedTwice())
            message = std::string("stopped by a second ") + SignalName(signal) + ": " +
                      (output.IsDirect() ? options.output + " is incomplete"
                                         : "no " + options.output + " written");
        Fail(message);
        return signal ? ExitSignalBase + signal : failure;
    }
    if (signal) {
        Fail(Kept(options, recording.shown));
        return ExitSignalBase + signal;
    }
    ReportWritten(options, output, sink, recording.shown);
    return code;
}

int Capture(const CaptureOptions& options) {
    std::string error;
    // Declared before the sink, so that a sink's ffmpeg has ended before the file is removed.
    OutputFile output;
    if (!output.Open(options.output, error)) {
        Fail(error);
        return StopSignal() ? ExitSignalBase + StopSignal() : ExitBadUsage;
    }
    std::unique_ptr<FrameSink> sink = OpenSink(options, output, error);
    if (!sink) {
        Fail(error);
        return ExitBadUsage;
    }
    Recording recording = {sink.get(), 0, false, false, false};
    HeadlessReset();
    HeadlessObserveFrames(OnFrame, &recording);
    TypeKeys(options);
    StartProgress(RunFrames(options));
    const int code = HeadlessRunProgram();
    EndProgress();
    PrintTextScreen();
    return Conclude(options, output, *sink, recording, code);
}

int Run(int argc, char** argv) {
    CaptureOptions options;
    std::string error;
    if (!ParseOptions(argc - 1, argv + 1, options, error)) {
        Fail(error);
        return ExitBadUsage;
    }
    if (!options.help)
        return Capture(options);
    PrintUsage();
    if (fflush(stdout) != 0) {
        Fail(std::string("cannot write the usage: ") + strerror(errno));
        return ExitWriteFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    CatchSignals();
    InstallLastResort();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // What was begun has been given up as the stack unwound.
        fputs("lumivane-capture: out of memory\n", stderr);
        return ExitOutOfMemory;
    }
}
