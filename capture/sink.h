// Where the shown frames go: one sink for each format of OUTPUT, writing into an OutputFile.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "capture/options.h"
#include "capture/output_file.h"

// "1 frame", "39 frames".
std::string FrameCount(uint32_t frames);

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Takes a shown frame: 64000 pixels and the 768 six-bit DAC bytes in force. Returns false
    // once the output cannot be written, with the reason in error. Every sink throws
    // std::bad_alloc when memory runs out, its libraries' shortages included.
    virtual bool Frame(const uint8_t* pixels, const uint8_t* dac) = 0;
    // Completes the recording after a run that showed `shown` frames, all but giving it its name,
    // which the caller does.
    virtual bool Finish(uint32_t shown) = 0;
    // Gives up without completing; a sink that runs a program ends it and waits for it.
    virtual void Abandon() {}
    // What the completed recording of a run that showed `shown` frames holds, as the line after
    // it says: "140 frames", or for one picture "frame 71".
    virtual std::string Holds(uint32_t shown) const { return FrameCount(shown); }

    std::string error;
};

// Creates the sink for OUTPUT's format over output, already open, and sets aside what it needs
// for the run, so that a shortage shows before the first frame. Returns null with the reason in
// error.
std::unique_ptr<FrameSink> OpenSink(const CaptureOptions& options, OutputFile& output,
                                    std::string& error);

std::unique_ptr<FrameSink> OpenRawSink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error);
std::unique_ptr<FrameSink> OpenPngSink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error);
std::unique_ptr<FrameSink> OpenGifSink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error);
std::unique_ptr<FrameSink> OpenMp4Sink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error);
