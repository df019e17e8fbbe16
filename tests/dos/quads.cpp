// QUADS: fills the quad test's cases (tests/lib/quad_cases.h) with the DOS build's FillQuad,
// eight to a cleared screen, and writes to QUADS.TXT, for each screen, the CRC-32 of its pixels
// and then of its rows' drawn spans: lumivane-quad-crcs writes the same list from the core's
// plain filler on Linux.
#include "raster/raster.h"
#include "tests/dos/tool.h"
#include "tests/lib/crc32.h"
#include "tests/lib/quad_cases.h"

namespace {

char* Hex(char* text, uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4)
        *text++ = "0123456789abcdef"[value >> shift & 15];
    return text;
}

}  // namespace

void RunProgram() {
    WorkScreen = AllocateBlock();
    const uint16_t file = CreateFile("QUADS.TXT");
    QuadCases cases;
    uint8_t row[ScreenWidth];
    for (uint16_t screen = 0; screen < QuadCaseCount / QuadsAScreen; ++screen) {
        FillQuadScreen(cases, WorkScreen);
        uint32_t pixels = 0;
        for (uint16_t y = 0; y < ScreenHeight; ++y) {
            LoadBytes(WorkScreen, static_cast<uint16_t>(y * ScreenWidth), row, ScreenWidth);
            pixels = Crc32(pixels, row, ScreenWidth);
        }
        const uint32_t spans = Crc32(0, reinterpret_cast<const uint8_t*>(DrawnSpans),
                                     ScreenHeight * sizeof(RowSpan));
        char line[24];
        char* end = Hex(line, pixels);
        *end++ = ' ';
        end = Hex(end, spans);
        *end++ = '\r';
        *end++ = '\n';
        WriteFile(file, line, static_cast<uint16_t>(end - line));
    }
    CloseHandle(file);
    ReleaseBlock(WorkScreen);
    ExitProgram(0);
}
