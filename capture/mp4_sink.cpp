// The .mp4 sink: every shown frame, upscaled with sharp pixels, as YUV into ffmpeg.
#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "capture/ffmpeg_pipe.h"
#include "capture/mp4_check.h"
#include "capture/scaling.h"
#include "capture/sink.h"
#include "capture/yuv.h"

namespace {

// ffmpeg's words with the file it writes (the one beside OUTPUT, or its standard output) named
// as the user named OUTPUT.
std::string InUsersTerms(std::string text, const OutputFile& output) {
    const std::string names[] = {"file:" + output.WritePath(), "pipe:1", output.WritePath()};
    if (output.WritePath().empty())
        return text;
    for (const std::string& name : names)
        for (size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), output.Name());
    return text;
}

class Mp4Sink : public FrameSink {
public:
    Mp4Sink(const FfmpegProcess& process, OutputFile& output, const CaptureOptions& options)
        : process_(process), output_(output), scale_(options.scale),
          frame_(YuvFrameBytes(options.scale)) {}
    ~Mp4Sink() override { KillFfmpeg(process_); }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        FrameToYuv(pixels, dac, scale_, frame_.data());
        if (!SendToFfmpeg(process_, frame_.data(), frame_.size())) {
            StopFfmpeg(process_, error);
            Failed(error.empty() ? "ffmpeg stopped" : error);
            return false;
        }
        return true;
    }

    bool Finish(uint32_t) override {
        if (!StopFfmpeg(process_, error)) {
            Failed(error);
            return false;
        }
        if (output_.IsDirect())
            return true;
        // ffmpeg's own verdict is not enough (see mp4_check.h), and a file system may report a
        // failed write only when what was written is put on the disk.
        if (fsync(output_.Descriptor()) != 0) {
            Failed(strerror(errno));
            return false;
        }
        if (!IsWholeMp4(output_.Descriptor(), error)) {
            Failed(error);
            return false;
        }
        return true;
    }

    void Abandon() override { KillFfmpeg(process_); }

private:
    // The failure's one line: OUTPUT's own when writing it failed, else ffmpeg's.
    void Failed(const std::string& reason) {
        if (output_.WriteFailed())
            error = output_.WriteFailure();
        else
            error = "cannot write " + output_.Name() + ": " + InUsersTerms(reason, output_);
    }

    FfmpegProcess process_;
    OutputFile& output_;
    int scale_;
    // One frame as ffmpeg takes it.
    std::vector<uint8_t> frame_;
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
                                 output.WritePath(), output.IsDirect() ? &output : nullptr,
                                 options.fps};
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
