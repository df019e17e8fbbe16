// The choice of sink by format.
#include "capture/sink.h"

std::unique_ptr<FrameSink> OpenSink(const CaptureOptions& options, OutputFile& output,
                                    std::string& error) {
    switch (options.format) {
    case OutputFormat::Raw:
        return OpenRawSink(options, output, error);
    case OutputFormat::Png:
        return OpenPngSink(options, output, error);
    case OutputFormat::Gif:
        return OpenGifSink(options, output, error);
    case OutputFormat::Mp4:
        return OpenMp4Sink(options, output, error);
    }
    return nullptr;
}

std::string FrameCount(uint32_t frames) {
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}
