// Runs the intro on the headless machine with Esc typed at the 3200th main-loop poll and writes
// the CRC-32 of every frame shown (its 64000 pixels, then its 768 DAC values) to a file, one
// line of eight hexadecimal digits and CR LF per frame: the list the DOS test build writes
// from the VGA. Needs lumivane.dat in the current directory.
#include <stdint.h>
#include <stdio.h>

#include "platform/headless/headless.h"
#include "platform/native/native.h"
#include "tests/lib/crc32.h"

namespace {

constexpr uint32_t EscPoll = 3200;
constexpr uint8_t EscKey = 27;

void WriteFrameCrc(const uint8_t* pixels, const uint8_t* dac, void* context) {
    const uint32_t crc = Crc32(Crc32(0, pixels, 64000), dac, 768);
    fprintf(static_cast<FILE*>(context), "%08X\r\n", static_cast<unsigned>(crc));
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    FILE* out = fopen(argv[1], "wb");
    if (out == nullptr) {
        perror(argv[1]);
        return 1;
    }
    HeadlessReset();
    HeadlessObserveFrames(WriteFrameCrc, out);
    HeadlessTypeKey(EscPoll, EscKey);
    const int code = HeadlessRunProgram();
    if (fclose(out) != 0 || code != 0) {
        fprintf(stderr, "the intro ended with exit code %d\n", code);
        return 1;
    }
    return 0;
}
