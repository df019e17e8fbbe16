// The .raw sink: each shown frame's pixels and DAC, as they are, one record after another.
#include <stdio.h>

#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

class RawSink : public FrameSink {
public:
    RawSink(FILE* file, const std::string& name) : file_(file), name_(name) {}
    ~RawSink() override {
        if (file_)
            fclose(file_);
    }

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        if (fwrite(pixels, 1, FramePixels, file_) != FramePixels ||
            fwrite(dac, 1, DacBytes, file_) != DacBytes) {
            error = WriteFailure(name_);
            return false;
        }
        return true;
    }

    bool Finish(uint32_t) override {
        FILE* file = file_;
        file_ = nullptr;
        if (fclose(file) != 0) {
            error = WriteFailure(name_);
            return false;
        }
        return true;
    }

private:
    FILE* file_;
    std::string name_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenRawSink(const CaptureOptions& options, std::string& error) {
    FILE* file = fopen(options.output.c_str(), "wb");
    if (!file) {
        error = WriteFailure(options.output);
        return nullptr;
    }
    return std::make_unique<RawSink>(file, options.output);
}
