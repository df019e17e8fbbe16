// Writes the centred square of a PNG as a PNG: the page's icon, cut from its preview frame.
// Usage: crop_png IN OUT. Exit code 0, or 1 with one line when either file fails.
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: crop_png IN OUT\n");
        return 1;
    }
    png_image in;
    memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, argv[1])) {
        fprintf(stderr, "crop_png: %s: %s\n", argv[1], in.message);
        return 1;
    }
    in.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(in));
    if (!png_image_finish_read(&in, nullptr, pixels.data(), 0, nullptr)) {
        fprintf(stderr, "crop_png: %s: %s\n", argv[1], in.message);
        return 1;
    }
    const png_uint_32 side = in.width < in.height ? in.width : in.height;
    const png_uint_32 left = (in.width - side) / 2, top = (in.height - side) / 2;
    const png_uint_32 stride = PNG_IMAGE_ROW_STRIDE(in);
    png_image out;
    memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = out.height = side;
    out.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&out, argv[2], 0, &pixels[top * stride + left * 3], stride,
                                 nullptr)) {
        fprintf(stderr, "crop_png: %s: %s\n", argv[2], out.message);
        return 1;
    }
    return 0;
}
