// The .raw sink: each shown frame's pixels and DAC, as they are, one record after another.
#include "capture/scaling.h"
#include "capture/sink.h"

namespace {

class RawSink : public FrameSink {
public:
    explicit RawSink(OutputFile& output) : output_(output) {}

    bool Frame(const uint8_t* pixels, const uint8_t* dac) override {
        if (!output_.Write(pixels, FramePixels) || !output_.Write(dac, DacBytes)) {
            error = output_.WriteFailure();
            return false;
        }
        return true;
    }

    bool Finish(uint32_t) override {
        if (!output_.Flush()) {
            error = output_.WriteFailure();
            return false;
        }
        return true;
    }

private:
    OutputFile& output_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenRawSink(const CaptureOptions&, OutputFile& output, std::string&) {
    return std::make_unique<RawSink>(output);
}
