// The .gif sink: the intro looping, every second shown frame with its own colour table, each
// shown for the same time (gif_timing.h). When the run shows an odd number of frames, the last
// GIF frame is the run's last; with an even number the last shown frame is passed over, as every
// second one is, so that the loop back to the start comes after the same delay as every step.
#include <gif_lib.h>
#include <string.h>

#include <new>
#include <vector>

#include "capture/gif_timing.h"
#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

// giflib hands the file its bytes through this, into the recorder's output.
int WriteBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    OutputFile& output = *static_cast<OutputFile*>(gif->UserData);
    return output.Write(bytes, static_cast<size_t>(count)) ? count : 0;
}

// Why giflib failed: the output's own reason when a write failed, else giflib's words.
std::string GifFailure(const OutputFile& output, int status) {
    if (output.WriteFailed() || status == 0)
        return output.WriteFailure();
    const char* reason = GifErrorString(status);
    return "cannot write " + output.Name() + ": giflib: " + (reason ? reason : "failed");
}

bool PutLoopForever(GifFileType* gif) {
    static const uint8_t loopCount[3] = {1, 0, 0};  // sub-block 1, repeat count 0: for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loopCount) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

class GifSink : public FrameSink {
public:
    GifSink(GifFileType* gif, OutputFile& output, const CaptureOptions& options)
        : gif_(gif), output_(output), scale_(options.scale),
          row_(static_cast<size_t>(ScaledWidth(options.scale))) {}
    ~GifSink() override {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        if (seen_++ % ShownFramesPerGifFrame != 0)
            return true;
        const bool written = WriteImage(pixels, dac);
        images_ += written ? 1 : 0;
        if (!written)
            Failed(lastError_ = gif_->Error);
        return written;
    }

    bool Finish(uint32_t) override {
        bool written = true;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        int status = 0;
        if (EGifCloseFile(gif, &status) != GIF_OK)
            written = false;
        if (written && !output_.Flush()) {
            written = false;
            status = E_GIF_ERR_WRITE_FAILED;
        }
        if (!written)
            Failed(lastError_ ? lastError_ : status);
        return written;
    }

    // Every second shown frame, as its own image.
    std::string Holds(uint32_t) const override { return FrameCount(images_); }

private:
    void Failed(int status) {
        if (status == E_GIF_ERR_NOT_ENOUGH_MEM)
            throw std::bad_alloc();
        error = GifFailure(output_, status);
    }

    bool WriteImage(const uint8_t* frame, const uint8_t* dac) {
        GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, GifDelayHundredths,
                                        NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        uint8_t rgb[DacBytes];
        DacToRgb(dac, rgb);
        ColorMapObject* colours = GifMakeMapObject(256, nullptr);
        if (!colours) {
            gif_->Error = E_GIF_ERR_NOT_ENOUGH_MEM;
            return false;
        }
        memcpy(colours->Colors, rgb, DacBytes);
        const int width = ScaledWidth(scale_), height = ScaledHeight(scale_);
        bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                       EGifPutImageDesc(gif_, 0, 0, width, height, false, colours) == GIF_OK;
        GifFreeMapObject(colours);
        for (int y = 0; written && y < height; ++y) {
            ScaleRow(frame, scale_, y, row_.data());
            written = EGifPutLine(gif_, row_.data(), width) == GIF_OK;
        }
        return written;
    }

    GifFileType* gif_;
    OutputFile& output_;
    int scale_;
    std::vector<uint8_t> row_;
    uint32_t seen_ = 0;
    int lastError_ = 0;
    uint32_t images_ = 0;
};

}  // namespace

std::unique_ptr<FrameSink> OpenGifSink(const CaptureOptions& options, OutputFile& output,
                                       std::string& error) {
    int status = 0;
    GifFileType* gif = EGifOpen(&output, WriteBytes, &status);
    if (!gif && status == E_GIF_ERR_NOT_ENOUGH_MEM)
        throw std::bad_alloc();
    if (!gif) {
        error = GifFailure(output, status);
        return nullptr;
    }
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, ScaledWidth(options.scale), ScaledHeight(options.scale), 8, 0,
                          nullptr) != GIF_OK ||
        !PutLoopForever(gif)) {
        const int failure = gif->Error;
        EGifCloseFile(gif, nullptr);
        if (failure == E_GIF_ERR_NOT_ENOUGH_MEM)
            throw std::bad_alloc();
        error = GifFailure(output, failure);
        return nullptr;
    }
    return std::make_unique<GifSink>(gif, output, options);
}
