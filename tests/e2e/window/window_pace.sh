#!/usr/bin/env bash
# The window's pace under Xvfb, read from its present log: with LUMIVANE_REFRESH_HZ standing for
# the display, 60, 75 and 144 Hz lock it to the refreshes (every present the next frame, each n
# refreshes after the last), 50 Hz and no rate leave it at 70 a second by the clock. The five run
# side by side until each has shown 200 frames; how fast they go is the benchmark's to say
# (bench/window/run.sh).
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
. "$src/tests/lib/present_log.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .

# start HZ LOG: the window with LUMIVANE_REFRESH_HZ=HZ (none for -), logging to LOG.
start() {
    local hz=${1#-}
    exec env ${hz:+LUMIVANE_REFRESH_HZ=$hz} LUMIVANE_PRESENT_LOG="$work/$2" setsid "$build/lumivane" >/dev/null 2>&1
}
# HZ REFRESHES: the display's rate and the refreshes a frame it gets (0: by the clock).
pace_cases start "60 1" "75 1" "144 2" "50 0" "- 0"
[ $failures -eq 0 ]
