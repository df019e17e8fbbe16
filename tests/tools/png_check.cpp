// capture-png-check FILE.png RAW RECORD SCALE: reads a capture PNG with libpng and checks it
// against record RECORD (from 1) of a capture .raw file: an indexed 8-bit image of the size for
// SCALE, the record's palette as 8-bit colours, and the record's pixels, sharply scaled.
#include <png.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "tests/tools/raw_record.h"

namespace {

// The decoded image: size, palette and palette indices, row after row.
struct Image {
    int width = 0, height = 0;
    std::vector<png_color> palette;
    std::vector<uint8_t> pixels;
};

// Returns false for a file that cannot be opened, that libpng cannot decode or that is not 8-bit
// indexed; image may then be partly filled.
bool ReadPng(const char* name, Image& image) {
    FILE* file = fopen(name, "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng prints its message and jumps back here on an error, so
    // every failure below, such as a truncated file, shares this one clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Pixels must be one byte each: the rows below are given exactly width bytes apiece, and Check
    // compares palette indices, not colours.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8) {
        fprintf(stderr, "%s: not an 8-bit indexed PNG\n", name);
        png_longjmp(png, 1);
    }
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // Copied because colours points into memory that goes when the read struct is destroyed.
    image.palette.assign(colours, colours + count);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    return true;
}

// Returns the exit code, 0 for a match and 1 at the first difference. Size and palette length come
// first, as the loops below index by the expected ones.
int Check(const Image& image, const std::vector<uint8_t>& record, int scale) {
    const int width = 320 * scale, height = scale == 1 ? 200 : 240 * scale;
    if (image.width != width || image.height != height) {
        fprintf(stderr, "size %d x %d, expected %d x %d\n", image.width, image.height, width,
                height);
        return 1;
    }
    if (image.palette.size() != 256) {
        fprintf(stderr, "%zu palette entries, expected 256\n", image.palette.size());
        return 1;
    }
    for (int i = 0; i < 256; ++i) {
        // The DAC bytes follow the pixels, three to a colour. A six-bit 32 must appear as 130 in
        // the PNG.
        const uint8_t* dac = &record[RawPixels + 3 * i];
        const png_color& c = image.palette[i];
        if (c.red != EightBit(dac[0]) || c.green != EightBit(dac[1]) ||
            c.blue != EightBit(dac[2])) {
            fprintf(stderr, "palette entry %d is (%d, %d, %d), DAC holds (%d, %d, %d)\n", i,
                    c.red, c.green, c.blue, dac[0], dac[1], dac[2]);
            return 1;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // At scale 2, output rows 2 to 4 all show source row 1, and columns 2 and 3 show
            // column 1, so pixel (3, 4) must equal record[321].
            const uint8_t expected = record[ExpectedSourceRow(y, scale) * 320 + x / scale];
            const uint8_t actual = image.pixels[static_cast<size_t>(y) * width + x];
            if (actual != expected) {
                fprintf(stderr, "pixel (%d, %d) is %d, expected %d\n", x, y, actual, expected);
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: capture-png-check FILE.png RAW RECORD SCALE\n");
        return 2;
    }
    Image image;
    if (!ReadPng(argv[1], image)) {
        fprintf(stderr, "%s: libpng cannot read it\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> record;
    // The command line counts records from 1, ReadRawRecord from 0. A missing record ends with 2,
    // like bad usage, which keeps 1 for a PNG that fails.
    if (!ReadRawRecord(argv[2], atol(argv[3]) - 1, record)) {
        fprintf(stderr, "%s: no record %s\n", argv[2], argv[3]);
        return 2;
    }
    return Check(image, record, atoi(argv[4]));
}
