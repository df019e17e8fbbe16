// lumivane-icons: cuts the program's icon out of a frame the recorder wrote, at the sizes an
// icon theme wants, with sharp pixels: each icon pixel is the frame pixel under its centre.
#include <png.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// The emblem upright and whole, with the title above it, in the 320 x 200 frame the build
// records for the icon. The piece is 1.2 times as wide as it is tall, so that, made square,
// it keeps the shape a VGA monitor gives the frame.
constexpr unsigned CropLeft = 58;
constexpr unsigned CropTop = 4;
constexpr unsigned CropWidth = 204;
constexpr unsigned CropHeight = 170;

constexpr unsigned FrameWidth = 320;
constexpr unsigned FrameHeight = 200;

bool WriteIcon(const std::vector<png_byte>& frame, unsigned size, const std::string& path) {
    std::vector<png_byte> icon(size * size * 3);
    for (unsigned y = 0; y < size; ++y) {
        unsigned sourceY = CropTop + (2 * y + 1) * CropHeight / (2 * size);
        for (unsigned x = 0; x < size; ++x) {
            unsigned sourceX = CropLeft + (2 * x + 1) * CropWidth / (2 * size);
            for (unsigned c = 0; c < 3; ++c)
                icon[(y * size + x) * 3 + c] = frame[(sourceY * FrameWidth + sourceX) * 3 + c];
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, icon.data(), 0, nullptr)) {
        fprintf(stderr, "lumivane-icons: %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

}  // namespace

// lumivane-icons FRAME.png PREFIX SIZE...: writes PREFIX-SIZE.png for each SIZE.
int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: lumivane-icons FRAME.png PREFIX SIZE...\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        fprintf(stderr, "lumivane-icons: %s: %s\n", argv[1], image.message);
        return 1;
    }
    if (image.width != FrameWidth || image.height != FrameHeight) {
        fprintf(stderr, "lumivane-icons: %s is %u x %u, not a %u x %u frame\n", argv[1],
                image.width, image.height, FrameWidth, FrameHeight);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> frame(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, frame.data(), 0, nullptr)) {
        fprintf(stderr, "lumivane-icons: %s: %s\n", argv[1], image.message);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        char* end;
        unsigned long size = strtoul(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024) {
            fprintf(stderr, "lumivane-icons: bad size '%s'\n", argv[i]);
            return 2;
        }
        if (!WriteIcon(frame, size, std::string(argv[2]) + "-" + argv[i] + ".png"))
            return 1;
    }
    return 0;
}
