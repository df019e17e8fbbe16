// SCREEN: writes what the screen shows to SCREEN.TXT, one line per row, each ending in CR LF.
// In a text mode the 25 rows of 80 characters are read from B800h. In mode 13h the 25 rows of
// 40 character cells are read back from the pixels by matching each 8 x 8 cell against the
// BIOS's own font: a character written there by the BIOS reads back as itself, a cell that
// matches no character as "?".
#include "tests/dos/tool.h"

namespace {

constexpr uint16_t TextSegment = 0xB800;
constexpr uint16_t GraphicsSegment = 0xA000;
constexpr uint8_t GraphicsMode = 0x13;

uint8_t ReadFar(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "movb %%es:(%%di), %[value]\n\t"
        "popw %%es"
        : [value] "=q"(value)
        : [segment] "r"(segment), "D"(offset));
    return value;
}

// The mode the BIOS last set, from its data area at 0040:0049.
uint8_t VideoMode() {
    return ReadFar(0x0040, 0x0049);
}

// The BIOS's 8 x 8 font for characters 0 to 127, eight bytes a character, top row first.
void FontAddress(uint16_t& segment, uint16_t& offset) {
    asm volatile(
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "movb $3, %%bh\n\t"
        "int $0x10\n\t"
        "movw %%es, %%ax\n\t"
        "movw %%bp, %%bx\n\t"
        "popl %%ebp\n\t"
        "popw %%es"
        : "=a"(segment), "=b"(offset)
        : "a"(static_cast<uint16_t>(0x1130))
        : "cx", "dx", "cc");
}

void ReadTextRow(int16_t row, char* line) {
    for (int16_t column = 0; column < 80; ++column)
        line[column] = static_cast<char>(ReadFar(TextSegment, static_cast<uint16_t>((row * 80 + column) * 2)));
    line[80] = '\r';
    line[81] = '\n';
}

// Ink is every pixel that is not colour 0, which is what the BIOS puts behind a character.
char ReadCell(int16_t row, int16_t column, uint16_t fontSegment, uint16_t fontOffset) {
    uint8_t cell[8];
    for (int16_t y = 0; y < 8; ++y) {
        uint8_t bits = 0;
        for (int16_t x = 0; x < 8; ++x) {
            const uint16_t offset = static_cast<uint16_t>((row * 8 + y) * 320 + column * 8 + x);
            bits = static_cast<uint8_t>(bits << 1 | (ReadFar(GraphicsSegment, offset) != 0));
        }
        cell[y] = bits;
    }
    for (int16_t character = 32; character < 127; ++character) {
        int16_t y = 0;
        while (y < 8 && ReadFar(fontSegment, static_cast<uint16_t>(fontOffset + character * 8 + y)) == cell[y])
            ++y;
        if (y == 8)
            return static_cast<char>(character);
    }
    return '?';
}

void ReadGraphicsRow(int16_t row, char* line, uint16_t fontSegment, uint16_t fontOffset) {
    for (int16_t column = 0; column < 40; ++column)
        line[column] = ReadCell(row, column, fontSegment, fontOffset);
    line[40] = '\r';
    line[41] = '\n';
}

}  // namespace

void RunProgram() {
    const uint16_t file = CreateFile("SCREEN.TXT");
    char line[82];
    if (VideoMode() == GraphicsMode) {
        uint16_t fontSegment, fontOffset;
        FontAddress(fontSegment, fontOffset);
        for (int16_t row = 0; row < 25; ++row) {
            ReadGraphicsRow(row, line, fontSegment, fontOffset);
            WriteFile(file, line, 42);
        }
    } else {
        for (int16_t row = 0; row < 25; ++row) {
            ReadTextRow(row, line);
            WriteFile(file, line, 82);
        }
    }
    CloseHandle(file);
    ExitProgram(0);
}
