// The .png sink: one shown frame as an indexed PNG with the palette in force when it was shown.
#include <png.h>
#include <stdio.h>

#include <vector>

#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

// libpng's own report would be a second line; the sink's error says what failed.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// Writes pixels with the DAC's colours to file; false if libpng reports a failure.
bool WritePng(FILE* file, const uint8_t* pixels, const uint8_t* dac, int scale) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before the jump point so that a failure does not skip their destruction.
    std::vector<uint8_t> row(static_cast<size_t>(ScaledWidth(scale)));
    uint8_t rgb[DacBytes];
    DacToRgb(dac, rgb);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(ScaledWidth(scale)),
                 static_cast<png_uint_32>(ScaledHeight(scale)), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < ScaledHeight(scale); ++y) {
        ScaleRow(pixels, scale, y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

class PngSink : public FrameSink {
public:
    PngSink(FILE* file, const CaptureOptions& options)
        : file_(file), name_(options.output), wanted_(options.frame), scale_(options.scale) {}
    ~PngSink() override {
        if (file_)
            fclose(file_);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        ++seen_;
        if (wanted_ == 0 || seen_ == wanted_) {
            frame_.assign(pixels, pixels + FramePixels);
            frame_.insert(frame_.end(), dac, dac + DacBytes);
        }
        return true;
    }

    bool Finish(uint32_t shown) override {
        FILE* file = file_;
        file_ = nullptr;
        if (frame_.empty()) {
            fclose(file);
            remove(name_.c_str());
            error = "no " + name_ + " written: the run showed " + std::to_string(shown) +
                    " frames" + (wanted_ ? ", not frame " + std::to_string(wanted_) : "");
            return false;
        }
        const bool written = WritePng(file, frame_.data(), frame_.data() + FramePixels, scale_);
        if (fclose(file) != 0 || !written) {
            error = WriteFailure(name_);
            return false;
        }
        return true;
    }

private:
    FILE* file_;
    std::string name_;
    uint32_t wanted_;
    int scale_;
    uint32_t seen_ = 0;
    // The chosen frame so far: its pixels, then its DAC.
    std::vector<uint8_t> frame_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenPngSink(const CaptureOptions& options, std::string& error) {
    FILE* file = fopen(options.output.c_str(), "wb");
    if (!file) {
        error = WriteFailure(options.output);
        return nullptr;
    }
    return std::make_unique<PngSink>(file, options);
}
