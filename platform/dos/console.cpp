// Console lines on the text screen through the BIOS teletype service, which never fails.
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

// The colour a character gets in a graphics mode ("^C" after a Ctrl-Break); text mode keeps
// the cell's own attribute.
constexpr uint8_t GraphicsInk = 15;

void Teletype(char character) {
    const uint16_t ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(character));
    asm volatile("pushal\n\tint $0x10\n\tpopal" : : "a"(ax), "b"(static_cast<uint16_t>(GraphicsInk)) : "memory", "cc");
}

}  // namespace

void WriteBiosText(const char* text) {
    for (; *text; ++text)
        Teletype(*text);
}

void WriteConsoleLine(const char* text) {
    WriteBiosText(text);
    WriteBiosText("\r\n");
    IoErrorNumber = 0;
}
