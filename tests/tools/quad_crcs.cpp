// The Linux side of the DOS quad test: the quad test's cases filled by the core's filler, eight
// to a cleared screen, and for each screen the CRC-32 of its pixels and of its rows' drawn
// spans, as QUADS.COM writes them (tests/dos/quads.cpp). Usage: lumivane-quad-crcs FILE.
#include <stdio.h>

#include <vector>

#include "raster/raster.h"
#include "tests/lib/crc32.h"
#include "tests/lib/quad_cases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: lumivane-quad-crcs FILE\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "w");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    std::vector<uint8_t> screen(ScreenBytes);
    WorkScreen = screen.data();
    QuadCases cases;
    for (uint16_t k = 0; k < QuadCaseCount / QuadsAScreen; ++k) {
        FillQuadScreen(cases, WorkScreen);
        // The spans as the DOS program's memory holds them: two little-endian words a row.
        std::vector<uint8_t> spans;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int16_t v : {DrawnSpans[y].left, DrawnSpans[y].right}) {
                spans.push_back(static_cast<uint8_t>(v & 0xFF));
                spans.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
            }
        fprintf(out, "%08x %08x\n", Crc32(0, screen.data(), ScreenBytes),
                Crc32(0, spans.data(), spans.size()));
    }
    return fclose(out) == 0 ? 0 : 1;
}
