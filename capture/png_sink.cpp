// The .png sink: one shown frame as an indexed PNG with the palette in force when it was shown.
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <vector>

#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

// What libpng's callbacks share: the output, and libpng's own words when it fails for a reason
// other than a write (memory, in practice).
struct PngOutput {
    OutputFile* output;
    char reason[128];
};

// libpng's report would be a second line; the sink's error says what failed.
void QuietError(png_structp png, png_const_charp message) {
    PngOutput& target = *static_cast<PngOutput*>(png_get_error_ptr(png));
    snprintf(target.reason, sizeof target.reason, "%s", message);
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

void WriteBytes(png_structp png, png_bytep bytes, png_size_t count) {
    PngOutput& target = *static_cast<PngOutput*>(png_get_io_ptr(png));
    if (!target.output->Write(bytes, count))
        png_error(png, "write failed");
}
void FlushNothing(png_structp) {}

// Writes pixels with the DAC's colours; false if libpng reports a failure.
bool WritePng(PngOutput& target, const uint8_t* pixels, const uint8_t* dac, int scale,
              uint8_t* row) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, QuietError, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        snprintf(target.reason, sizeof target.reason, "out of memory");
        return false;
    }
    uint8_t rgb[DacBytes];
    DacToRgb(dac, rgb);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, WriteBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(ScaledWidth(scale)),
                 static_cast<png_uint_32>(ScaledHeight(scale)), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < ScaledHeight(scale); ++y) {
        ScaleRow(pixels, scale, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

class PngSink : public FrameSink {
public:
    PngSink(OutputFile& output, const CaptureOptions& options)
        : output_(output), wanted_(options.frame), scale_(options.scale),
          frame_(FramePixels + DacBytes), row_(static_cast<size_t>(ScaledWidth(scale_))) {}

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        ++seen_;
        if (wanted_ == 0 || seen_ == wanted_) {
            memcpy(frame_.data(), pixels, FramePixels);
            memcpy(frame_.data() + FramePixels, dac, DacBytes);
            kept_ = true;
        }
        return true;
    }

    bool Finish(uint32_t shown) override {
        if (!kept_) {
            error = "no " + output_.Name() + " written: the run showed " + std::to_string(shown) +
                    " frames" + (wanted_ ? ", not frame " + std::to_string(wanted_) : "");
            return false;
        }
        PngOutput target = {&output_, ""};
        if (WritePng(target, frame_.data(), frame_.data() + FramePixels, scale_, row_.data()) &&
            output_.Flush())
            return true;
        if (target.reason[0] == '\0' || strcmp(target.reason, "write failed") == 0)
            error = output_.WriteFailure();
        else if (strcasestr(target.reason, "memory"))
            throw std::bad_alloc();
        else
            error = "cannot write " + output_.Name() + ": libpng: " + target.reason;
        return false;
    }

    std::string Holds(uint32_t shown) const override {
        return "frame " + std::to_string(wanted_ ? wanted_ : shown);
    }

private:
    OutputFile& output_;
    uint32_t wanted_;
    int scale_;
    uint32_t seen_ = 0;
    bool kept_ = false;
    // The chosen frame so far: its pixels, then its DAC; and one scaled row of it.
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> row_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenPngSink(const CaptureOptions& options, OutputFile& output,
                                       std::string&) {
    return std::make_unique<PngSink>(output, options);
}
