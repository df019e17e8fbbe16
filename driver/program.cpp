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

}  // namespace

void AllocateScreens() {
    WorkScreen = AllocateBlock();
    BackdropScreen = AllocateBlock();
}

void FreeScreens() {
    ReleaseBlock(WorkScreen);
    ReleaseBlock(BackdropScreen);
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
