// The choice of sink by format.
#include "capture/sink.h"

#include <errno.h>
#include <string.h>

std::unique_ptr<FrameSink> OpenSink(const CaptureOptions& options, std::string& error) {
    switch (options.format) {
    case OutputFormat::Raw:
        return OpenRawSink(options, error);
    case OutputFormat::Png:
        return OpenPngSink(options, error);
    case OutputFormat::Gif:
        return OpenGifSink(options, error);
    case OutputFormat::Mp4:
        return OpenMp4Sink(options, error);
    }
    return nullptr;
}

std::string WriteFailure(const std::string& name) {
    return "cannot write " + name + ": " + strerror(errno);
}
