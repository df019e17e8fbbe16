// The test build's ShowFrame: it copies the frame's spans into VideoMemory as the program's
// own does, then reads the frame back from the VGA, 64000 pixels from A000h and the 768 DAC
// values through ports 3C7h and 3C9h, and appends their CRC-32 to FRAMES.TXT as eight
// hexadecimal digits and CR LF. Once the 3199th main-loop frame is shown it types Esc through
// the BIOS, so that the 3200th frame's keyboard poll takes it and the program ends the normal
// way.
#include "platform/platform.h"
#include "tests/dos/tool.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint32_t EscPoll = 3200;
constexpr uint16_t EscKeystroke = 0x011B;
constexpr uint16_t PixelBytes = 64000;
constexpr uint16_t DacReadIndex = 0x3C7;
constexpr uint16_t DacData = 0x3C9;

// CRC-32 (the reflected polynomial EDB88320h) tables for four bytes at a time: CrcTable[0] is
// the CRC of each byte value, CrcTable[k] the same byte followed by k zero bytes. Built at the
// first frame.
uint32_t CrcTable[4][256];
// FRAMES.TXT, created at the first frame and left open; DOS closes it at exit.
uint16_t FramesFile;
uint32_t FramesShown;

void BuildCrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        CrcTable[0][n] = c;
    }
    for (int k = 1; k < 4; ++k)
        for (int n = 0; n < 256; ++n) {
            const uint32_t previous = CrcTable[k - 1][n];
            CrcTable[k][n] = (previous >> 8) ^ CrcTable[0][previous & 0xFF];
        }
}

// The running CRC over the first count bytes of segment (a multiple of four), read through FS
// four bytes at a time: the frame's CRC is most of the test build's running time under an
// emulator.
uint32_t CrcOfSegment(uint32_t crc, uint16_t segment, uint16_t count) {
    uint16_t offset = 0;
    uint16_t dwords = static_cast<uint16_t>(count / 4);
    uint32_t index, sum;
    asm volatile(
        "pushw %%fs\n\t"
        "movw %[segment], %%fs\n"
        "1:\n\t"
        "xorl %%fs:(%%si), %%eax\n\t"
        "movzbl %%al, %%edx\n\t"
        "movl %c[table]+3072(,%%edx,4), %%ebx\n\t"
        "movzbl %%ah, %%edx\n\t"
        "xorl %c[table]+2048(,%%edx,4), %%ebx\n\t"
        "shrl $16, %%eax\n\t"
        "movzbl %%al, %%edx\n\t"
        "xorl %c[table]+1024(,%%edx,4), %%ebx\n\t"
        "movzbl %%ah, %%edx\n\t"
        "xorl %c[table](,%%edx,4), %%ebx\n\t"
        "movl %%ebx, %%eax\n\t"
        "addw $4, %%si\n\t"
        "decw %%cx\n\t"
        "jnz 1b\n\t"
        "popw %%fs"
        : "+a"(crc), "+c"(dwords), "+S"(offset), "=&d"(index), "=&b"(sum)
        : [segment] "r"(segment), [table] "i"(CrcTable)
        : "cc");
    return crc;
}

uint32_t CrcOfBytes(uint32_t crc, const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i)
        crc = CrcTable[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void ReadDac(uint8_t* values) {
    asm volatile("outb %%al, %%dx" : : "a"(static_cast<uint8_t>(0)), "d"(DacReadIndex));
    for (uint16_t i = 0; i < 768; ++i) {
        uint8_t value;
        asm volatile("inb %%dx, %%al" : "=a"(value) : "d"(DacData));
        values[i] = value;
    }
}

void AppendCrc(uint32_t crc) {
    static const char Hex[] = "0123456789ABCDEF";
    char line[10];
    for (int i = 0; i < 8; ++i)
        line[i] = Hex[(crc >> (28 - 4 * i)) & 15];
    line[8] = '\r';
    line[9] = '\n';
    WriteFile(FramesFile, line, sizeof line);
}

void TypeEsc() {
    uint16_t status;
    asm volatile("int $0x16" : "=a"(status) : "a"(static_cast<uint16_t>(0x0500)), "c"(EscKeystroke) : "cc");
}

}  // namespace

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansAround(frame, VideoMemory, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
    if (FramesShown == 0) {
        BuildCrcTable();
        FramesFile = CreateFile("FRAMES.TXT");
    }
    uint8_t dac[768];
    ReadDac(dac);
    uint32_t crc = CrcOfSegment(0xFFFFFFFFu, VideoMemory, PixelBytes);
    crc = CrcOfBytes(crc, dac, sizeof dac);
    AppendCrc(~crc);
    if (++FramesShown == FlyInFrames + EscPoll - 1)
        TypeEsc();
}
