#!/usr/bin/env bash
# lumivane-capture to .gif: giflib reads back every second shown frame of a .raw recording of
# the same run, equal in pixels and colour table, looping, with delays that add up to the run's
# time at 70 frames a second; for an even and an odd number of shown frames.
set -u
. "$1/tests/lib/capture.sh"

for n in 140 1 4 51; do
    "$tool" --esc-after $n run.raw 2>/dev/null || fail "--esc-after $n: .raw"
    "$tool" --esc-after $n run.gif 2>/dev/null || fail "--esc-after $n: .gif"
    if "$checks/capture-gif-check" run.gif run.raw; then
        echo "ok: --esc-after $n, $((38 + n)) frames shown"
    else
        fail "--esc-after $n"
    fi
done

# Scaled GIFs have the 4:3 size.
"$tool" --esc-after 1 --scale 2 big.gif 2>/dev/null || fail "scale 2"
size=$(od -An -tu2 -j6 -N4 --endian=little big.gif | awk '{ print $1 " x " $2 }')
[ "$size" = "640 x 480" ] || fail "scale 2 GIF is $size"
echo "ok: scale 2 is 640 x 480"
finish
