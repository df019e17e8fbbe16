// Prints one CRC-32 over every frame the program shows (pixels and DAC) through the fly-in and
// a number of main-loop frames, so that a faster core can be shown to draw the same run.
#include <stdio.h>
#include <stdlib.h>

#include "platform/headless/headless.h"
#include "platform/native/native.h"
#include "tests/lib/crc32.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint8_t EscKey = 27;

void HashFrame(const uint8_t* pixels, const uint8_t* dac, void* context) {
    uint32_t& crc = *static_cast<uint32_t*>(context);
    crc = Crc32(Crc32(crc, pixels, 64000), dac, 256 * 3);
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    long mainLoopFrames = 3200;
    if (argc > 2 || (argc == 2 && (mainLoopFrames = strtol(argv[1], nullptr, 10)) < 1)) {
        fprintf(stderr, "usage: lumivane-frame-hash [main-loop frames, 1 or more; 3200]\n");
        return 2;
    }
    uint32_t crc = 0;
    HeadlessReset();
    HeadlessTypeKey(static_cast<uint32_t>(mainLoopFrames), EscKey);
    HeadlessObserveFrames(HashFrame, &crc);
    const int code = HeadlessRunProgram();
    if (code != 0) {
        fprintf(stderr, "lumivane-frame-hash: the program ended with exit code %d\n", code);
        return 1;
    }
    printf("%u frames crc32 %08x\n", HeadlessFramesShown(), crc);
    return FlyInFrames + mainLoopFrames == HeadlessFramesShown() ? 0 : 1;
}
