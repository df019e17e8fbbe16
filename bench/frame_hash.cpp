// Prints one CRC-32 over every frame the program shows (pixels and DAC) through the fly-in and
// a number of main-loop frames, so that a faster core can be shown to draw the same run.
#include <stdio.h>
#include <stdlib.h>

#include "platform/headless/headless.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint8_t EscKey = 27;

// The reflected CRC-32 table of the polynomial 0xEDB88320, built on first use.
uint32_t CrcTable[256];

void BuildCrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        CrcTable[n] = c;
    }
}

uint32_t Crc(uint32_t crc, const uint8_t* bytes, size_t count) {
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = CrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void HashFrame(const uint8_t* pixels, const uint8_t* dac, void* context) {
    uint32_t& crc = *static_cast<uint32_t*>(context);
    crc = Crc(crc, pixels, 64000);
    crc = Crc(crc, dac, 256 * 3);
}

}  // namespace

int main(int argc, char** argv) {
    long mainLoopFrames = 3200;
    if (argc > 2 || (argc == 2 && (mainLoopFrames = strtol(argv[1], nullptr, 10)) < 1)) {
        fprintf(stderr, "usage: lumivane-frame-hash [main-loop frames, 1 or more; 3200]\n");
        return 2;
    }
    BuildCrcTable();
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
