#!/usr/bin/env bash
# lumivane-capture to .png: the frame asked for (or the last), read back by libpng as an indexed
# image equal to the same frame of a .raw recording, pixels and palette, at scale 1 and scaled
# sharply to 4:3 (640 x 480 unless told).
set -u
. "$1/tests/lib/capture.sh"

"$tool" --esc-after 20 run.raw 2>/dev/null || fail "the .raw recording"

# check NAME RECORD SCALE ARGS...: writes frame.png with ARGS and compares it with the record.
check() {
    local name=$1 record=$2 scale=$3
    shift 3
    rm -f frame.png
    if ! "$tool" --esc-after 20 "$@" frame.png 2>err.txt; then
        fail "$name: $(cat err.txt)"
    elif ! "$checks/capture-png-check" frame.png run.raw "$record" "$scale"; then
        fail "$name: frame.png is not record $record"
    else
        echo "ok: $name"
    fi
}

check "the first fly-in frame, as it is" 1 1 --frame 1 --scale 1
check "the first main-loop frame, as it is" 39 1 --frame 39 --scale 1
check "the last frame by default, 640 x 480" 58 2
check "scale 2, rows repeated 2 or 3 times" 45 2 --frame 45 --scale 2
check "scale 5, 6 times each" 50 5 --frame 50 --scale 5

# A frame after the end of the run is a bad value, refused before anything is written.
"$tool" --esc-after 20 --frame 59 late.png 2>err.txt
status=$?
[ $status -eq 2 ] && [ "$(wc -l <err.txt)" -eq 1 ] && [ ! -e late.png ] ||
    fail "frame after the end: exit $status, $(cat err.txt)"
# Without --esc-after the run is made long enough for the frame.
"$tool" --frame 400 late.png 2>/dev/null && [ -s late.png ] || fail "frame 400 by default"
# A run that a key typed ahead cuts short is known from the command line: a frame after its end
# is refused the same way, before anything runs.
"$tool" --esc-after 20 --frame 50 --type esc short.png 2>err.txt
status=$?
[ $status -eq 2 ] && [ ! -e short.png ] && grep -q "frame 50 comes after the last frame, 39" err.txt ||
    fail "run ended before the frame: exit $status, $(cat err.txt)"
echo "ok: frames outside the run"
finish
