#!/usr/bin/env bash
# lumivane-capture to .gif: giflib reads back every second shown frame of a .raw recording of
# the same run, equal in pixels (at the default 640 x 480, sharply scaled, and at --scale 1) and
# colour table, looping, every frame shown for the same 3/100 s; for an even and an odd number
# of shown frames.
set -u
. "$1/tests/lib/capture.sh"

# check N SCALE ARGS...: a GIF of --esc-after N made with ARGS against the .raw of that run.
check() {
    local n=$1 scale=$2
    shift 2
    "$tool" --esc-after "$n" run.raw 2>/dev/null || fail "--esc-after $n: .raw"
    "$tool" --esc-after "$n" "$@" run.gif 2>/dev/null || fail "--esc-after $n $*: .gif"
    if "$checks/capture-gif-check" run.gif run.raw "$scale"; then
        echo "ok: --esc-after $n $*, $((38 + n)) frames shown, scale $scale"
    else
        fail "--esc-after $n $*"
    fi
}

for n in 140 1 4 51; do check $n 2; done
check 4 1 --scale 1
check 3 3 --scale 3
finish
