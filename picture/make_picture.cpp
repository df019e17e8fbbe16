// Draws the background picture and writes it as lumivane.dat: 320 x 180 raw palette indices.
// A glowing sun of rings over a dark range of hills, mirrored in still water. The rings are a
// gradient of the cycling colours 1 to 199, so the palette's rotation makes them swell outwards.
// The picture is the same on every run.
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
constexpr uint8_t SunCore = 203;  // 200 to 203 grow lighter
constexpr double SunRadius = 13.0;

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

// The sun itself, in the four lightest fixed blues, brightest at the middle, so it stays put
// while the rings around it flow.
void DrawSun() {
    for (int y = 0; y < Horizon; ++y)
        for (int x = 0; x < Width; ++x) {
            const double dx = x - SunX, dy = (y - SunY) * 1.2;
            const double distance = sqrt(dx * dx + dy * dy);
            if (distance < SunRadius)
                picture[y][x] = static_cast<uint8_t>(SunCore - static_cast<int>(distance / SunRadius * 4));
        }
}

void DrawHills() {
    for (int x = 0; x < Width; ++x) {
        const int top = Horizon - static_cast<int>(HillHeight(x));
        for (int y = top; y < Horizon; ++y)
            picture[y][x] = Black;
    }
}

// Still water below the horizon: the sky, the hills and the stars mirrored, squeezed by
// distance, each row shifted a little by a slow ripple. The mirrored rings swell with the sky's.
void DrawWater() {
    for (int x = 0; x < Width; ++x)
        picture[Horizon][x] = HorizonGlow;
    for (int y = Horizon + 1; y < Height; ++y) {
        const int below = y - Horizon;
        int source = Horizon - 1 - static_cast<int>(below * 1.5);
        if (source < 0)
            source = 0;
        const int shift = static_cast<int>(lround(2.5 * sin(below * 0.8)));
        for (int x = 0; x < Width; ++x) {
            int sx = x + shift;
            if (sx < 0)
                sx = 0;
            if (sx >= Width)
                sx = Width - 1;
            picture[y][x] = picture[source][sx];
        }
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
    DrawSun();
    DrawHills();
    DrawWater();
    FILE* out = fopen(argv[1], "wb");
    if (!out || fwrite(picture, sizeof picture, 1, out) != 1 || fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
