// The --help text.
#include <stdio.h>

#include "capture/options.h"

void PrintUsage() {
    printf(
        "Usage: lumivane-capture [options] OUTPUT\n"
        "Plays the intro on a machine in memory, in the current folder (which must hold\n"
        "lumivane.dat), and records every frame it shows, exactly, with the colours in force.\n"
        "\n"
        "OUTPUT's ending picks the format:\n"
        "  .raw  every shown frame in order: 64000 bytes of video memory, then the 256 colour\n"
        "        registers as red, green, blue, six bits each (0 to 63); 64768 bytes a frame\n"
        "  .png  one frame, indexed, with that frame's palette\n"
        "  .gif  the intro looping at its real pace: every second shown frame (35 a second),\n"
        "        each with its own colour table, shown for 2 or 3 hundredths of a second with\n"
        "        the rounding carried forward so that the pace stays that of 70 frames a second\n"
        "        (browsers show shorter delays as 1/10 s)\n"
        "  .mp4  every shown frame at 70 frames a second, through the ffmpeg program\n"
        "\n"
        "Options:\n"
        "  --esc-after N  Esc is typed so that main-loop frame N takes it: the run shows\n"
        "                 38 + N frames (the fly-in is 38). Default %u: more than one whole\n"
        "                 bounce of the banner, which takes 99 frames. Keys from --type\n"
        "                 still waiting then are taken before it\n"
        "  --type KEYS    keys waiting before the first frame, taken one a frame: a comma-\n"
        "                 separated list of codes 0 to 255 and the names esc, enter, space,\n"
        "                 f1 to f12, up, down, left, right and break (Ctrl-Break); f-keys and\n"
        "                 arrows type 0 and then their scan code. A break does not wait\n"
        "                 its turn: it ends the run at the first key read\n"
        "  --frame K      the shown frame a .png holds: 1 is the first fly-in frame, 39 the\n"
        "                 first main-loop frame. Default the last\n"
        "  --scale S      1 to 8, for .png, .gif and .mp4: 1 writes the 320 x 200 frame as it\n"
        "                 is; 2 or more writes 320*S x 240*S, the 4:3 shape of a VGA monitor,\n"
        "                 with sharp pixels. Default 2 (640 x 480), for .mp4 4 (1280 x 960)\n"
        "  --help         this text\n"
        "\n"
        "The exit code is the intro's: 0 after Esc, 255 after a break, the run-time error\n"
        "number when the picture cannot be read (with the intro's report on standard output).\n"
        "2 for a bad option or an OUTPUT that cannot be created, 1 when writing it fails.\n"
        "The text screen's lines at the end go to standard error.\n",
        DefaultEscAfter);
}
