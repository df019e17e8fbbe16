// The program run: set-up in the order the display and the picture need, the intro, and the
// shut-down with its three sign-off lines.
#include "driver/intro.h"
#include "object3d/object3d.h"
#include "palette/palette.h"
#include "raster/raster.h"

namespace {

// The title with its makers and when it was made; a trademark notice; the makers and the year.
const char* const SignOffLines[3] = {
    "Lumivane intro by the Lumivane team, 11-12/2026",
    "Lumivane is a trademark of the Lumivane team.",
    "Lumivane team (C)2026",
};

// What the emblem's kept poses may use beyond the frame buffers: about 211 KB, which with the
// program's 64 KB and the two buffers makes 400 KB. The main loop's poses need less than that.
constexpr uint16_t SpareParagraphs = 13500;
// The spare memory, if the machine lent any.
FrameBuffer Spare;
uint16_t SpareGranted;

}  // namespace

// The spare memory comes after the frame buffers, so that a machine short of memory still
// stops for want of those alone, and the intro runs without it, only slower.
void AllocateScreens() {
    WorkScreen = AllocateBlock();
    BackdropScreen = AllocateBlock();
    Spare = AllocateSpare(SpareParagraphs, SpareGranted);
    KeepPosesIn(Spare, SpareGranted);
}

void FreeScreens() {
    ReleaseBlock(WorkScreen);
    ReleaseBlock(BackdropScreen);
    KeepPosesIn(Spare, 0);
    if (SpareGranted > 0)
        ReleaseSpare(Spare);
    SpareGranted = 0;
}

void RunProgram() {
    SetGraphicsMode();
    AllocateScreens();
    SetupPalette();
    LoadPicture();
    BuildAngleTables();
    RunIntro();
    FreeScreens();
    SetTextMode();
    for (const char* line : SignOffLines) {
        WriteConsoleLine(line);
        CheckIo();
    }
    ExitProgram(0);
}
