// The .gif sink: the intro looping at its real pace, every second shown frame with its own
// colour table. A GIF frame stands for two shown frames; when the run shows an odd number, the
// last GIF frame stands for three. Knowing which frame is last takes two frames of look-ahead.
#include <errno.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <string.h>
#include <unistd.h>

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

// giflib's words for an error number, or the system's when giflib has none.
std::string GifReason(int status) {
    const char* reason = status ? GifErrorString(status) : nullptr;
    return reason ? reason : strerror(errno);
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
    GifSink(GifFileType* gif, const CaptureOptions& options)
        : gif_(gif), name_(options.output), scale_(options.scale),
          row_(static_cast<size_t>(ScaledWidth(options.scale))) {}
    ~GifSink() override {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        const uint32_t n = seen_++;
        if (n % 2 == 0) {
            PendingFrame& slot = pending_[pendingCount_++];
            slot.data.assign(pixels, pixels + FramePixels);
            slot.data.insert(slot.data.end(), dac, dac + DacBytes);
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
        if (!written)
            error = "cannot write " + name_ + ": " + GifReason(lastError_ ? lastError_ : status);
        return written;
    }

private:
    // Writes the oldest waiting frame, shown until frame end; a frame after it that would stand
    // for one shown frame alone is dropped.
    bool WriteOldest(uint32_t end) {
        PendingFrame& frame = pending_[0];
        const bool written = WriteImage(frame.data.data(), GifDelay(frame.first, end));
        std::swap(pending_[0], pending_[1]);
        pendingCount_ = end % 2 == 0 ? pendingCount_ - 1 : 0;
        if (!written) {
            lastError_ = gif_->Error;
            error = "cannot write " + name_ + ": " + GifReason(lastError_);
        }
        return written;
    }

    bool WriteImage(const uint8_t* frame, uint16_t delay) {
        GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        uint8_t rgb[DacBytes];
        DacToRgb(frame + FramePixels, rgb);
        ColorMapObject* colours = GifMakeMapObject(256, nullptr);
        if (!colours)
            return false;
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
    std::string name_;
    int scale_;
    std::vector<uint8_t> row_;
    uint32_t seen_ = 0;
    // The chosen frames not yet written, oldest first.
    PendingFrame pending_[2];
    int pendingCount_ = 0;
    int lastError_ = 0;
};

}  // namespace

std::unique_ptr<FrameSink> OpenGifSink(const CaptureOptions& options, std::string& error) {
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        error = WriteFailure(options.output);
        return nullptr;
    }
    int status = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &status);
    if (!gif) {
        close(fd);
        error = "cannot write " + options.output + ": " + GifReason(status);
        return nullptr;
    }
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, ScaledWidth(options.scale), ScaledHeight(options.scale), 8, 0,
                          nullptr) != GIF_OK ||
        !PutLoopForever(gif)) {
        error = "cannot write " + options.output + ": " + GifReason(gif->Error);
        EGifCloseFile(gif, nullptr);
        return nullptr;
    }
    return std::make_unique<GifSink>(gif, options);
}
