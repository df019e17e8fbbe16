// Draws the background picture and writes it as lumivane.dat: 320 x 180 raw palette indices.
// A glowing sun of rings over a dark range of hills, and a floor of bands running towards the
// viewer; both are gradients of the cycling colours 1 to 199, so the rotation makes the rings
// swell outwards and the floor roll in. The picture is the same on every run.
#include <math.h>
#include <stdint.h>
#include <stdio.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 180;
constexpr int Horizon = 112;
constexpr double SunX = 160.0;
constexpr double SunY = 96.0;
constexpr int CyclingColours = 199;
constexpr uint8_t Black = 0;
constexpr uint8_t HorizonGlow = 200;  // fixed light blue
constexpr uint8_t StarGrey = 236;

uint8_t picture[Height][Width];

// A cycling colour from a running position: 1 to 199, wrapping.
uint8_t Cycling(double position) {
    int index = static_cast<int>(floor(position)) % CyclingColours;
    if (index < 0)
        index += CyclingColours;
    return static_cast<uint8_t>(1 + index);
}

// The skyline's height above the horizon at column x: two ranges of soft hills.
double HillHeight(int x) {
    const double t = x / static_cast<double>(Width);
    const double far = 14 + 9 * sin(t * 9.0 + 1.0) + 5 * sin(t * 23.0 + 0.3);
    return far < 3 ? 3 : far;
}

void DrawSky() {
    for (int y = 0; y < Horizon; ++y)
        for (int x = 0; x < Width; ++x) {
            const double dx = x - SunX;
            const double dy = (y - SunY) * 1.2;  // round on a 4:3 screen
            picture[y][x] = Cycling(-sqrt(dx * dx + dy * dy) * 1.5);
        }
}

// A few fixed stars in the upper sky, placed by a small fixed sequence, away from the sun.
void DrawStars() {
    uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % Width);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % 48);
        const double dx = x - SunX, dy = (y - SunY) * 1.2;
        if (dx * dx + dy * dy > 90.0 * 90.0)
            picture[y][x] = StarGrey;
    }
}

void DrawHills() {
    for (int x = 0; x < Width; ++x) {
        const int top = Horizon - static_cast<int>(HillHeight(x));
        for (int y = top; y < Horizon; ++y)
            picture[y][x] = Black;
    }
}

// Bands spaced as a floor seen in perspective; where they crowd near the horizon they give way
// to a solid glow, so no row flickers between unrelated colours.
void DrawFloor() {
    for (int y = Horizon; y < Height; ++y) {
        const int below = y - Horizon;
        uint8_t colour = HorizonGlow;
        if (below >= 3)
            colour = Cycling(-1600.0 / below);
        for (int x = 0; x < Width; ++x)
            picture[y][x] = colour;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: lumivane-picture OUTPUT\n");
        return 2;
    }
    DrawSky();
    DrawStars();
    DrawHills();
    DrawFloor();
    FILE* out = fopen(argv[1], "wb");
    if (!out || fwrite(picture, sizeof picture, 1, out) != 1 || fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
