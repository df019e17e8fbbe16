// The emblem's placement on the screen, and its faces projected from the latest rotation and
// handed to the quad filler.
#include "object3d/object3d.h"
#include "raster/raster.h"

// Where the emblem stands on the screen and how deep its centre lies; set by the program run.
int16_t ScreenCentreX;
int16_t ScreenCentreY;
int16_t DepthOffset;

// A face with any corner at or behind the viewer is dropped whole, at its first such corner.
void DrawObject() {
    for (int16_t face = 0; face < FaceCount; ++face) {
        int16_t x[CornerCount], y[CornerCount];
        int16_t corner = 0;
        while (corner < CornerCount && ProjectTurnedCorner(face, corner, x[corner], y[corner]))
            ++corner;
        if (corner == CornerCount)
            FillQuad(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], WorkScreen);
    }
}
