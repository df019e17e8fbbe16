// The .mp4 sink: every shown frame, upscaled with sharp pixels, as RGB into ffmpeg.
#include <stdio.h>

#include <vector>

#include "capture/ffmpeg_pipe.h"
#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

class Mp4Sink : public FrameSink {
public:
    Mp4Sink(const FfmpegProcess& process, const CaptureOptions& options)
        : process_(process), name_(options.output), scale_(options.scale),
          width_(ScaledWidth(options.scale)),
          rgbFrame_(static_cast<size_t>(width_) * static_cast<size_t>(ScaledHeight(scale_)) * 3),
          row_(static_cast<size_t>(width_)) {}
    ~Mp4Sink() override {
        std::string ignored;
        StopFfmpeg(process_, ignored);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        uint8_t rgb[DacBytes];
        DacToRgb(dac, rgb);
        uint8_t* out = rgbFrame_.data();
        for (int y = 0; y < ScaledHeight(scale_); ++y) {
            ScaleRow(pixels, scale_, y, row_.data());
            for (int x = 0; x < width_; ++x, out += 3) {
                const uint8_t* colour = rgb + 3 * row_[static_cast<size_t>(x)];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
            }
        }
        if (!SendToFfmpeg(process_, rgbFrame_.data(), rgbFrame_.size())) {
            StopFfmpeg(process_, error);
            error = "cannot write " + name_ + ": " + (error.empty() ? "ffmpeg stopped" : error);
            return false;
        }
        return true;
    }

    bool Finish(uint32_t shown) override {
        if (StopFfmpeg(process_, error))
            return true;
        // With no frame there is no video to make; ffmpeg has said so on standard error.
        if (shown == 0) {
            remove(name_.c_str());
            error.clear();
            return true;
        }
        error = "cannot write " + name_ + ": " + error;
        return false;
    }

private:
    FfmpegProcess process_;
    std::string name_;
    int scale_;
    int width_;
    // One frame in 24-bit RGB, as ffmpeg takes it, and one scaled row of palette indices.
    std::vector<uint8_t> rgbFrame_;
    std::vector<uint8_t> row_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenMp4Sink(const CaptureOptions& options, std::string& error) {
    const std::string ffmpeg = FindOnPath("ffmpeg");
    if (ffmpeg.empty()) {
        error = "writing .mp4 needs the ffmpeg program, which is not on PATH (Debian: apt-get "
                "install ffmpeg)";
        return nullptr;
    }
    FfmpegProcess process;
    if (!StartFfmpeg(ffmpeg, ScaledWidth(options.scale), ScaledHeight(options.scale),
                     options.output, process, error))
        return nullptr;
    return std::make_unique<Mp4Sink>(process, options);
}
