// capture-gif-check FILE.gif RAW [SCALE]: reads a capture GIF with giflib and checks it against
// the capture .raw file of the same run: one GIF frame for every second shown frame (the first,
// the third and so on, the last shown frame too when their number is odd), each equal in pixels
// (sharply scaled, SCALE 1 unless told) and colour table to its record, every delay the same
// (3 hundredths, within 5% of two frames at 70 a second), and looping.
#include <gif_lib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "tests/tools/raw_record.h"

namespace {

bool Loops(const SavedImage& first) {
    for (int i = 0; i < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

// Compares GIF frame i with its record, saying where they differ.
bool SameFrame(const SavedImage& image, const std::vector<uint8_t>& record, int i, int scale) {
    const GifImageDesc& desc = image.ImageDesc;
    const int width = 320 * scale, height = scale == 1 ? 200 : 240 * scale;
    if (desc.Left != 0 || desc.Top != 0 || desc.Width != width || desc.Height != height ||
        desc.Interlace) {
        fprintf(stderr, "frame %d: placed at %d,%d size %dx%d\n", i, desc.Left, desc.Top,
                desc.Width, desc.Height);
        return false;
    }
    if (!desc.ColorMap || desc.ColorMap->ColorCount != 256) {
        fprintf(stderr, "frame %d: no colour table of 256 entries of its own\n", i);
        return false;
    }
    for (int c = 0; c < 256; ++c) {
        const GifColorType& colour = desc.ColorMap->Colors[c];
        const uint8_t* dac = &record[RawPixels + 3 * c];
        if (colour.Red != EightBit(dac[0]) || colour.Green != EightBit(dac[1]) ||
            colour.Blue != EightBit(dac[2])) {
            fprintf(stderr, "frame %d: colour %d differs from the DAC\n", i, c);
            return false;
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t actual = image.RasterBits[static_cast<long>(y) * width + x];
            const uint8_t expected = record[ExpectedSourceRow(y, scale) * 320 + x / scale];
            if (actual != expected) {
                fprintf(stderr, "frame %d: pixel (%d, %d) is %d, the record holds %d\n", i, x, y,
                        actual, expected);
                return false;
            }
        }
    return true;
}

int Check(GifFileType* gif, const char* raw, int scale) {
    const long shown = CountRawRecords(raw);
    if (shown < 2) {
        fprintf(stderr, "%s: too few whole records (%ld)\n", raw, shown);
        return 2;
    }
    if (gif->ImageCount != (shown + 1) / 2) {
        fprintf(stderr, "%d GIF frames for %ld shown frames, expected %ld\n", gif->ImageCount,
                shown, (shown + 1) / 2);
        return 1;
    }
    if (!Loops(gif->SavedImages[0])) {
        fprintf(stderr, "the GIF does not loop\n");
        return 1;
    }
    std::vector<uint8_t> record;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) {
            fprintf(stderr, "frame %d: no delay\n", i);
            return 1;
        }
        if (control.DelayTime != 3) {
            fprintf(stderr, "frame %d: delay %d hundredths, want 3 as every frame\n", i,
                    control.DelayTime);
            return 1;
        }
        if (!ReadRawRecord(raw, 2L * i, record) ||
            !SameFrame(gif->SavedImages[i], record, i, scale))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc == 4 ? atoi(argv[3]) : 1;
    if ((argc != 3 && argc != 4) || scale < 1 || scale > 8) {
        fprintf(stderr, "usage: capture-gif-check FILE.gif RAW [SCALE]\n");
        return 2;
    }
    int status = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &status);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        fprintf(stderr, "%s: giflib cannot read it\n", argv[1]);
        return 1;
    }
    const int result = Check(gif, argv[2], scale);
    DGifCloseFile(gif, &status);
    return result;
}
