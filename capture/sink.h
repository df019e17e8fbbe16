// Where the shown frames go: one sink for each format of OUTPUT.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "capture/options.h"

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Takes a shown frame: 64000 pixels and the 768 six-bit DAC bytes in force. Returns false
    // once the output cannot be written, with the reason in error.
    virtual bool Frame(const uint8_t* pixels, const uint8_t* dac) = 0;
    // Completes the output after the run, which showed `shown` frames.
    virtual bool Finish(uint32_t shown) = 0;

    std::string error;
};

// Creates the sink for OUTPUT's format and opens the output, so that a file that cannot be
// created is found before the run. Returns null with the reason in error.
std::unique_ptr<FrameSink> OpenSink(const CaptureOptions& options, std::string& error);

std::unique_ptr<FrameSink> OpenRawSink(const CaptureOptions& options, std::string& error);
std::unique_ptr<FrameSink> OpenPngSink(const CaptureOptions& options, std::string& error);
std::unique_ptr<FrameSink> OpenGifSink(const CaptureOptions& options, std::string& error);
std::unique_ptr<FrameSink> OpenMp4Sink(const CaptureOptions& options, std::string& error);

// "cannot write NAME: " and the system's reason.
std::string WriteFailure(const std::string& name);
