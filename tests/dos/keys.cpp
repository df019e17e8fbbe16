// KEYS: types keystrokes into the BIOS keyboard buffer, where the next program finds them as if
// they had been typed ahead. Each argument is a keystroke in four hexadecimal digits, scan code
// then character: 011B is Esc, 1C0D Enter, 3B00 F1, 0000 Ctrl-Break. Exit code 1 for a bad
// argument, 2 when the buffer is full.
#include "tests/dos/tool.h"

namespace {

constexpr uint8_t BadArgument = 1;
constexpr uint8_t BufferFull = 2;

int16_t HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<int16_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int16_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int16_t>(c - 'a' + 10);
    return -1;
}

// False when the BIOS had no room for it.
bool Type(uint16_t keystroke) {
    uint8_t full;
    asm volatile("int $0x16" : "=a"(full) : "a"(static_cast<uint16_t>(0x0500)), "c"(keystroke) : "cc");
    return full == 0;
}

}  // namespace

void RunProgram() {
    const char* p = CommandTail();
    while (*p) {
        uint16_t keystroke = 0;
        for (int i = 0; i < 4; ++i) {
            const int16_t digit = HexDigit(p[i]);
            if (digit < 0)
                ExitProgram(BadArgument);
            keystroke = static_cast<uint16_t>(keystroke << 4 | digit);
        }
        p += 4;
        if (*p != ' ' && *p != '\0')
            ExitProgram(BadArgument);
        while (*p == ' ')
            ++p;
        if (!Type(keystroke))
            ExitProgram(BufferFull);
    }
    ExitProgram(0);
}
