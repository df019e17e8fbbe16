// The background picture: 57600 raw palette indices from lumivane.dat in the current directory.
#include "driver/intro.h"
#include "raster/raster.h"

namespace {

constexpr uint16_t PictureBytes = 57600;  // 320 x 180; anything after it is never read

}  // namespace

void LoadPicture() {
    FileRecord picture;
    FillScreen(BackdropScreen, 0);
    OpenFile(picture, "lumivane.dat");
    CheckIo();
    ReadBlock(picture, BackdropScreen, PictureBytes);
    CheckIo();
    CloseFile(picture);
    CheckIo();
}
