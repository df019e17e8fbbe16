// Writes the source of FixedAngleTable: the Real AngleTable as the host builds it, each sine and
// cosine times 2^30 rounded to a whole number, so that a build without floating point turns the
// emblem by the same table. Usage: lumivane-angle-table OUTPUT.cpp
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "object3d/fixed/fixed.h"
#include "object3d/real/real.h"

namespace {

long Fixed(Real value) {
    return RoundToInteger(value * (int32_t{1} << FractionBits));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumivane-angle-table OUTPUT.cpp\n");
        return 2;
    }
    BuildAngleTables();
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "lumivane-angle-table: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::fprintf(out,
                 "// Made by lumivane-angle-table from the Real AngleTable: sine and cosine of each\n"
                 "// whole degree times 2^30, rounded.\n"
                 "#include \"object3d/fixed/fixed.h\"\n\n"
                 "const FixedAngleEntry FixedAngleTable[AngleCount] = {\n");
    for (int16_t degrees = 0; degrees < AngleCount; ++degrees)
        std::fprintf(out, "    {%ld, %ld},  // %d\n", Fixed(AngleTable[degrees].sine),
                     Fixed(AngleTable[degrees].cosine), degrees);
    std::fprintf(out, "};\n");
    if (std::ferror(out) || std::fclose(out) != 0) {
        std::fprintf(stderr, "lumivane-angle-table: %s: could not be written\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
