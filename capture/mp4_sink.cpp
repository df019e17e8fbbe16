// The .mp4 sink: every shown frame, upscaled with sharp pixels, as RGB into ffmpeg.
#include <vector>

#include "capture/ffmpeg_pipe.h"
#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

// ffmpeg's words with the name of the file beside OUTPUT replaced by OUTPUT's own.
std::string InUsersTerms(std::string text, const OutputFile& output) {
    const std::string& path = output.WritePath();
    for (size_t at; !path.empty() && (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), output.Name());
    return text;
}

class Mp4Sink : public FrameSink {
public:
    Mp4Sink(const FfmpegProcess& process, OutputFile& output, const CaptureOptions& options)
        : process_(process), output_(output), scale_(options.scale),
          width_(ScaledWidth(options.scale)),
          frame_(static_cast<size_t>(width_) * static_cast<size_t>(ScaledHeight(scale_)) * 3),
          row_(static_cast<size_t>(width_)) {}
    ~Mp4Sink() override { KillFfmpeg(process_); }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        uint8_t rgb[DacBytes];
        DacToRgb(dac, rgb);
        uint8_t* out = frame_.data();
        for (int y = 0; y < ScaledHeight(scale_); ++y) {
            ScaleRow(pixels, scale_, y, row_.data());
            for (int x = 0; x < width_; ++x, out += 3) {
                const uint8_t* colour = rgb + 3 * row_[static_cast<size_t>(x)];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
            }
        }
        if (!SendToFfmpeg(process_, frame_.data(), frame_.size())) {
            StopFfmpeg(process_, error);
            Failed(error.empty() ? "ffmpeg stopped" : error);
            return false;
        }
        return true;
    }

    bool Finish(uint32_t) override {
        if (StopFfmpeg(process_, error))
            return true;
        Failed(error);
        return false;
    }

    void Abandon() override { KillFfmpeg(process_); }

private:
    void Failed(const std::string& reason) {
        error = "cannot write " + output_.Name() + ": " + InUsersTerms(reason, output_);
    }

    FfmpegProcess process_;
    OutputFile& output_;
    int scale_;
    int width_;
    // One frame in 24-bit RGB, as ffmpeg takes it, and one scaled row of palette indices.
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> row_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenMp4Sink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error) {
    const std::string ffmpeg = FindOnPath("ffmpeg");
    if (ffmpeg.empty()) {
        error = "writing .mp4 needs the ffmpeg program, which is not on PATH (Debian: apt-get "
                "install ffmpeg)";
        return nullptr;
    }
    const FfmpegTarget target = {ScaledWidth(options.scale), ScaledHeight(options.scale),
                                 output.WritePath(), output.IsDirect() ? output.Descriptor() : -1};
    FfmpegProcess process;
    if (!StartFfmpeg(ffmpeg, target, process, error))
        return nullptr;
    // Should the frame buffer not be had, ffmpeg is not left waiting for its input.
    try {
        return std::make_unique<Mp4Sink>(process, output, options);
    } catch (...) {
        KillFfmpeg(process);
        throw;
    }
}
