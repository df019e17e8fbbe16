// The .gif sink: the intro looping at its real pace, every second shown frame with its own
// colour table. A GIF frame stands for two shown frames; when the run shows an odd number, the
// last GIF frame stands for three. Knowing which frame is last takes two frames of look-ahead.
#include <gif_lib.h>
#include <string.h>

#include <new>
#include <vector>

#include "capture/gif_timing.h"
#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

// A chosen frame waiting for its delay to be known: pixels, then DAC, and the shown frame
// (counted from 0) at which it appears.
struct PendingFrame {
    std::vector<uint8_t> data;
    uint32_t first;
};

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
          row_(static_cast<size_t>(ScaledWidth(options.scale))) {
        for (PendingFrame& slot : pending_)
            slot.data.resize(FramePixels + DacBytes);
    }
    ~GifSink() override {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        const uint32_t n = seen_++;
        if (n % 2 == 0) {
            PendingFrame& slot = pending_[pendingCount_++];
            memcpy(slot.data.data(), pixels, FramePixels);
            memcpy(slot.data.data() + FramePixels, dac, DacBytes);
            slot.first = n;
        }
        // The fourth frame of a pair's look-ahead: the oldest chosen frame is not the last.
        if (n % 2 == 1 && pendingCount_ == 2)
            return WriteOldest(n - 1);
        return true;
    }

    bool Finish(uint32_t shown) override {
        bool written = pendingCount_ == 0 || WriteOldest(shown);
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
    // Writes the oldest waiting frame, shown until frame end; a frame after it that would stand
    // for one shown frame alone is dropped.
    bool WriteOldest(uint32_t end) {
        PendingFrame& frame = pending_[0];
        const bool written = WriteImage(frame.data.data(), GifDelay(frame.first, end));
        images_ += written ? 1 : 0;
        std::swap(pending_[0], pending_[1]);
        pendingCount_ = end % 2 == 0 ? pendingCount_ - 1 : 0;
        if (!written)
            Failed(lastError_ = gif_->Error);
        return written;
    }

    void Failed(int status) {
        if (status == E_GIF_ERR_NOT_ENOUGH_MEM)
            throw std::bad_alloc();
        error = GifFailure(output_, status);
    }

    bool WriteImage(const uint8_t* frame, uint16_t delay) {
        GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        uint8_t rgb[DacBytes];
        DacToRgb(frame + FramePixels, rgb);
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
    // The chosen frames not yet written, oldest first.
    PendingFrame pending_[2];
    int pendingCount_ = 0;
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
