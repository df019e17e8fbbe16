// A long run of the unchanged intro on the headless machine, checked in every frame it shows:
// the angle, the banner, the scroller and the palette stay in their rounds, the backdrop's
// picture and empty rows stay as loaded, and memory does not grow. LUMIVANE_SOAK_FRAMES sets
// the number of main-loop frames (default 200000).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "object3d/real/real.h"
#include "palette/palette.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"
#include "text/banner.h"
#include "text/scroller.h"

// Present only in a sanitized build, where the heap is the sanitizer's and mallinfo2 sees none
// of it.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

constexpr uint32_t DefaultSoakFrames = 200000;
constexpr uint32_t FlyInFrames = 38;
constexpr int PictureBytes = 57600;
constexpr int AnglePeriod = 72;
constexpr int BannerPeriod = 99;
constexpr int ScrollerPeriod = 3200;
constexpr int CyclePeriod = 199;
// From this main-loop frame on, three columns a frame have written the band across.
constexpr uint32_t BandFullFrom = 107;
constexpr int BandTop = 181;
constexpr int BandRows = 16;
constexpr int PoseValues = FaceCount * CornerCount * 3;
// Resident memory may move by a few pages for reasons of its own; a per-frame leak of even a
// few bytes over the default run exceeds this.
constexpr long ResidentSlackBytes = 512 * 1024;

enum Check { AngleCheck, BannerCheck, ScrollerCheck, CycleCheck, EmptyRowsCheck, PictureCheck,
             CheckCount };
const char* const CheckNames[CheckCount] = {
    "rotation angle", "banner offset", "scroller state", "palette cycle",
    "rows 180 and 197-199 of the backdrop", "picture rows of the backdrop"};

struct BannerPixel {
    uint16_t offset;  // in the frame at banner offset 0
    uint8_t colour;
};

// What the scroller keeps between steps, and the band it has drawn.
struct ScrollerState {
    int16_t glyphColumn, charIndex, messagePos;
    uint8_t glyphCell[GlyphHeight][GlyphWidth];
    uint8_t band[BandRows * ScreenWidth];
};

struct MemoryUse {
    long residentBytes;
    size_t heapBytes;
};

// Everything the frame observer keeps. All of it is sized before the run, so that the checks
// themselves allocate nothing while memory is being watched.
struct Soak {
    uint32_t mainFrames = 0;
    uint32_t shown = 0;
    std::vector<Real> poses;  // RotatedVertices for each angle 0 to 359
    std::vector<uint8_t> picture;
    std::vector<BannerPixel> banner;
    std::vector<int16_t> angles = std::vector<int16_t>(AnglePeriod);
    std::vector<int16_t> offsets = std::vector<int16_t>(BannerPeriod);
    std::vector<ScrollerState> scroller = std::vector<ScrollerState>(ScrollerPeriod);
    uint8_t fixedDac[3 * 56] = {};
    MemoryUse baseline = {}, last = {};
    uint64_t failures[CheckCount] = {};
    char first[CheckCount][200] = {};
};

uint32_t SoakFrames() {
    const char* text = getenv("LUMIVANE_SOAK_FRAMES");
    if (text == nullptr || *text == '\0')
        return DefaultSoakFrames;
    char* end;
    const unsigned long frames = strtoul(text, &end, 10);
    return *end == '\0' && frames > 0 && frames < 100000000 ? static_cast<uint32_t>(frames)
                                                            : DefaultSoakFrames;
}

void Expect(Soak& soak, bool ok, Check check, const char* format, ...) {
    if (ok || soak.failures[check]++ > 0)
        return;
    char what[160];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    snprintf(soak.first[check], sizeof soak.first[check], "shown frame %u: %s", soak.shown, what);
}

MemoryUse MeasureMemory() {
    MemoryUse use = {};
    char text[128] = {};
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd >= 0) {
        if (read(fd, text, sizeof text - 1) > 0) {
            // Pages of the program's own code and libraries count as shared; they come in
            // when a path first runs and say nothing about growth.
            long size = 0, resident = 0, shared = 0;
            if (sscanf(text, "%ld %ld %ld", &size, &resident, &shared) == 3)
                use.residentBytes = (resident - shared) * sysconf(_SC_PAGESIZE);
        }
        close(fd);
    }
    if (__sanitizer_get_current_allocated_bytes) {
        use.heapBytes = __sanitizer_get_current_allocated_bytes();
    } else {
        const struct mallinfo2 info = mallinfo2();
        use.heapBytes = info.uordblks + info.hblkhd;
    }
    return use;
}

// The pose of every angle, made by the core's own rotation before the run, to recognise the
// angle a frame's pose was turned by.
std::vector<Real> AllPoses() {
    BuildAngleTables();
    LoadObjectModel();
    std::vector<Real> poses(360 * PoseValues);
    for (int16_t a = 0; a < 360; ++a) {
        RotateObject(a, a, a);
        memcpy(&poses[a * PoseValues], RotatedVertices, sizeof RotatedVertices);
    }
    return poses;
}

// The banner's pixels at offset 0, as DrawBanner lays them down (later cells over earlier).
std::vector<BannerPixel> BannerPixels() {
    std::vector<int> colourAt(ScreenBytes, -1);
    for (int i = 1; i <= BannerRows; ++i)
        for (int j = 1; j <= BannerColumns; ++j)
            if (BannerPicture[i - 1][j - 1] == 'O')
                for (int l = 1; l <= 5; ++l)
                    for (int k = 1; k <= 5; ++k)
                        colourAt[(4 * i + k) * ScreenWidth + 5 * j + l + 36] = BevelBlock[k - 1][l - 1];
    std::vector<BannerPixel> pixels;
    for (int p = 0; p < ScreenBytes; ++p)
        if (colourAt[p] >= 0)
            pixels.push_back({static_cast<uint16_t>(p), static_cast<uint8_t>(colourAt[p])});
    return pixels;
}

std::vector<uint8_t> PictureFile() {
    std::vector<uint8_t> bytes(PictureBytes);
    std::ifstream("lumivane.dat", std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), PictureBytes);
    return bytes;
}

// The angle whose pose RotatedVertices holds, or -1 if it holds none of them.
int16_t PoseAngle(const Soak& soak) {
    for (int16_t a = 0; a < 360; ++a)
        if (memcmp(&soak.poses[a * PoseValues], RotatedVertices, sizeof RotatedVertices) == 0)
            return a;
    return -1;
}

bool IsEmblemColour(uint8_t c) { return c >= 207 && c <= 210; }

// Whether the frame shows the banner at offset: every pixel of it there, or the emblem in front.
bool BannerAt(const Soak& soak, const uint8_t* pixels, int offset) {
    bool seen = false;
    for (const BannerPixel& b : soak.banner) {
        const uint8_t shown = pixels[b.offset + offset * ScreenWidth];
        if (shown == b.colour)
            seen = true;
        else if (!IsEmblemColour(shown))
            return false;
    }
    return seen;
}

// The one offset at which the frame shows the banner, or -1.
int16_t BannerOffsetShown(const Soak& soak, const uint8_t* pixels) {
    int16_t found = -1;
    for (int16_t offset = -5; offset <= 174; ++offset)
        if (BannerAt(soak, pixels, offset)) {
            if (found >= 0)
                return -1;
            found = offset;
        }
    return found;
}

void CheckAngle(Soak& soak, uint32_t frame) {
    const int16_t angle = PoseAngle(soak);
    // The pose shown is the previous frame's angle: 185 in the first main-loop frame, as in the
    // last frame of the fly-in.
    const int16_t expected = frame == 0 ? static_cast<int16_t>(5 * (soak.shown - 1) % 360)
                                        : static_cast<int16_t>((185 + 5 * (frame - 1)) % 360);
    Expect(soak, angle >= 0 && angle <= 355 && angle % 5 == 0, AngleCheck,
           "pose of angle %d", angle);
    Expect(soak, angle == expected, AngleCheck, "pose of angle %d, want %d", angle, expected);
    if (frame == 0)
        return;
    int16_t& before = soak.angles[frame % AnglePeriod];
    Expect(soak, frame <= AnglePeriod || before == angle, AngleCheck,
           "angle %d, %d frames before %d", angle, AnglePeriod, before);
    before = angle;
}

void CheckBanner(Soak& soak, uint32_t frame, const uint8_t* pixels) {
    const int16_t offset = BannerOffsetShown(soak, pixels);
    if (frame == 0) {
        Expect(soak, offset == 0, BannerCheck, "fly-in banner at %d", offset);
        return;
    }
    Expect(soak, offset >= 3 && offset <= 150 && offset % 3 == 0, BannerCheck,
           "banner at %d", offset);
    Expect(soak, frame != 1 || offset == 3, BannerCheck, "first main-loop banner at %d", offset);
    int16_t& before = soak.offsets[frame % BannerPeriod];
    Expect(soak, frame <= BannerPeriod || before == offset, BannerCheck,
           "banner at %d, %d frames before at %d", offset, BannerPeriod, before);
    before = offset;
}

void CheckScroller(Soak& soak, uint32_t frame) {
    Expect(soak, glyphColumn >= 1 && glyphColumn <= 10 && charIndex >= 1 && charIndex <= 240 &&
                     messagePos >= 1 && messagePos <= 960 &&
                     charIndex == (messagePos - 1) % 240 + 1,
           ScrollerCheck, "glyphColumn %d charIndex %d messagePos %d", glyphColumn, charIndex,
           messagePos);
    ScrollerState now;
    now.glyphColumn = glyphColumn;
    now.charIndex = charIndex;
    now.messagePos = messagePos;
    memcpy(now.glyphCell, GlyphCell, sizeof now.glyphCell);
    memcpy(now.band, BackdropScreen + BandTop * ScreenWidth, sizeof now.band);
    if (frame >= BandFullFrom) {
        int bad = 0;
        while (bad < BandRows * ScreenWidth && (now.band[bad] == 211 || now.band[bad] == 255))
            ++bad;
        Expect(soak, bad == BandRows * ScreenWidth, ScrollerCheck, "band pixel (%d, %d) is %d",
               bad % ScreenWidth, BandTop + bad / ScreenWidth, now.band[bad % sizeof now.band]);
    }
    for (int row = 0; row < BandRows; ++row) {
        const uint8_t* line = now.band + row * ScreenWidth;
        Expect(soak, line[318] == line[319], ScrollerCheck, "columns 318 and 319 of row %d differ",
               BandTop + row);
    }
    ScrollerState& before = soak.scroller[frame % ScrollerPeriod];
    if (frame > ScrollerPeriod) {
        Expect(soak, memcmp(&before, &now, offsetof(ScrollerState, band)) == 0, ScrollerCheck,
               "counters %d %d %d, %d frames before %d %d %d", now.glyphColumn, now.charIndex,
               now.messagePos, ScrollerPeriod, before.glyphColumn, before.charIndex,
               before.messagePos);
        Expect(soak, frame < ScrollerPeriod + BandFullFrom ||
                         memcmp(before.band, now.band, sizeof now.band) == 0,
               ScrollerCheck, "band differs from %d frames before", ScrollerPeriod);
    }
    before = now;
}

// After n cycles entry j holds (0, 0, ((j - 1 - n) mod 199) + 1), and the DAC shows the table.
void CheckCycle(Soak& soak, const uint8_t* dac) {
    const uint32_t cycles = soak.shown <= FlyInFrames ? soak.shown : soak.shown - 1;
    const int turn = static_cast<int>(cycles % CyclePeriod);
    for (int j = 1; j <= CycleEntries; ++j) {
        const uint8_t* entry = &CycleTable[3 * (j - 1)];
        const int blue = (j - 1 - turn + CyclePeriod) % CyclePeriod + 1;
        const uint8_t* shown = dac + 3 * j;
        if (entry[0] == 0 && entry[1] == 0 && entry[2] == blue && shown[0] == 0 &&
            shown[1] == 0 && shown[2] == (blue & 63))
            continue;
        Expect(soak, false, CycleCheck,
               "after %u cycles entry %d is (%d, %d, %d) and shows (%d, %d, %d), want blue %d",
               cycles, j, entry[0], entry[1], entry[2], shown[0], shown[1], shown[2], blue);
        break;
    }
    Expect(soak, dac[0] == 0 && dac[1] == 0 && dac[2] == 0, CycleCheck, "colour 0 written");
    if (soak.shown == 1)
        memcpy(soak.fixedDac, dac + 3 * 200, sizeof soak.fixedDac);
    Expect(soak, memcmp(soak.fixedDac, dac + 3 * 200, sizeof soak.fixedDac) == 0, CycleCheck,
           "a fixed colour 200-255 changed");
}

void CheckBackdrop(Soak& soak) {
    Expect(soak, memcmp(BackdropScreen, soak.picture.data(), PictureBytes) == 0, PictureCheck,
           "differs from the file");
    for (int y : {180, 197, 198, 199}) {
        const uint8_t* row = BackdropScreen + y * ScreenWidth;
        int x = 0;
        while (x < ScreenWidth && row[x] == 0)
            ++x;
        Expect(soak, x == ScreenWidth, EmptyRowsCheck, "pixel (%d, %d) is %d", x, y,
               row[x % ScreenWidth]);
    }
}

void OnFrame(const uint8_t* pixels, const uint8_t* dac, void* context) {
    Soak& soak = *static_cast<Soak*>(context);
    ++soak.shown;
    const uint32_t frame = soak.shown > FlyInFrames ? soak.shown - FlyInFrames : 0;
    CheckAngle(soak, frame);
    CheckBanner(soak, frame, pixels);
    if (frame > 0)
        CheckScroller(soak, frame);
    CheckCycle(soak, dac);
    CheckBackdrop(soak);
    // Memory is first measured half-way: by then every path of the program and of the checks
    // has run many times, and pages that fill only slowly, such as the ring of stack frames a
    // sanitized build keeps, are all in.
    if (frame == (soak.mainFrames + 1) / 2)
        soak.baseline = MeasureMemory();
    if (frame == soak.mainFrames)
        soak.last = MeasureMemory();
}

TEST(Soak, EveryFrameKeepsTheIntrosRoundsAndMemoryStaysFlat) {
    Soak soak;
    soak.mainFrames = SoakFrames();
    soak.poses = AllPoses();
    soak.banner = BannerPixels();
    soak.picture = PictureFile();
    HeadlessReset();
    HeadlessObserveFrames(OnFrame, &soak);
    HeadlessTypeKey(soak.mainFrames, 27);

    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const int code = HeadlessRunProgram();
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double seconds = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
    printf("soaked %u main-loop frames in %.1f s; resident %ld -> %ld bytes, heap %zu -> %zu\n",
           soak.mainFrames, seconds, soak.baseline.residentBytes, soak.last.residentBytes,
           soak.baseline.heapBytes, soak.last.heapBytes);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(HeadlessFramesShown(), FlyInFrames + soak.mainFrames);
    EXPECT_EQ(soak.shown, FlyInFrames + soak.mainFrames);
    for (int c = 0; c < CheckCount; ++c)
        EXPECT_EQ(soak.failures[c], 0u) << CheckNames[c] << ", first " << soak.first[c];
    EXPECT_EQ(soak.last.heapBytes, soak.baseline.heapBytes) << "the heap grew";
    EXPECT_LE(soak.last.residentBytes - soak.baseline.residentBytes, ResidentSlackBytes)
        << "resident memory grew";
}

}  // namespace
