#!/usr/bin/env bash
# lumivane-capture to .raw as a user runs it: one 64768-byte record for every shown frame (38
# fly-in frames, then the main loop up to the frame that takes Esc), keys typed ahead taken one
# a frame, the intro's exit code and sign-off lines, and the record's layout.
set -u
. "$1/tests/lib/capture.sh"

# expect NAME RECORDS CODE ARGS...: runs the tool to run.raw and checks its exit code and size.
expect() {
    local name=$1 want=$2 code=$3 status got
    shift 3
    "$tool" "$@" run.raw >out.txt 2>err.txt
    status=$?
    got=$(records run.raw)
    [ "$status" -eq "$code" ] || fail "$name: exit code $status, want $code; $(cat err.txt)"
    [ "$got" = "$want" ] || fail "$name: $got records, want $want"
    [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    echo "ok: $name -> $got records, exit $status"
}

expect "default: more than one banner bounce" 178 0
expect "Esc in the first main-loop frame" 39 0 --esc-after 1
expect "keys ahead of a later Esc change nothing" 43 0 --esc-after 5 --type 65,66
expect "keys ahead hold the Esc back" 45 0 --esc-after 3 --type 65,66,67,68,69,70
expect "an extended key takes two frames" 41 0 --esc-after 1 --type f1
expect "an arrow takes two frames" 41 0 --esc-after 2 --type up
expect "an Esc typed ahead" 39 0 --esc-after 100 --type esc
expect "a scan code of 27 ends it too" 40 0 --esc-after 100 --type 0,27
expect "a break" 38 255 --type break
grep -qx '\^C' err.txt || fail "a break: standard error '$(cat err.txt)', want ^C"

# After Esc the text screen's three sign-off lines are on standard error, trimmed.
"$tool" --esc-after 1 run.raw 2>err.txt
[ "$(wc -l <err.txt)" -eq 3 ] || fail "sign-off: $(cat err.txt)"
[ "$(awk '{ print length($0) }' err.txt | tr '\n' ' ')" = "47 45 21 " ] ||
    fail "sign-off line lengths: $(cat err.txt)"
echo "ok: three sign-off lines on standard error"

# On a terminal, where a person reads it, a line then says what was written: which file, what it
# holds and its size (standard error, so that an OUTPUT that is standard output holds nothing
# else). Elsewhere standard error holds the text screen and failures only, as scripts read it.
# told FORMAT LINE ARGS...: recorded under a terminal of its own (script), the last line is LINE,
# its SIZE the file's size in bytes.
told() {
    local format=$1 line=$2 got
    shift 2
    rm -f told.txt
    script -qefc "$(printf '%q ' "$tool" "$@" run.$format)" told.txt >/dev/null 2>&1 </dev/null
    got=$(tr -d '\r' <told.txt | grep -a '^lumivane-capture: ' | tail -n1)
    line=${line/SIZE/$(stat -c %s run.$format 2>/dev/null)}
    [ "$got" = "$line" ] || fail "the line after a .$format on a terminal: '$got', want '$line'"
    echo "ok: on a terminal: $got"
}
told raw "lumivane-capture: wrote run.raw: 39 frames, 2525952 bytes (2.5 MB)" --esc-after 1
told png "lumivane-capture: wrote run.png: frame 7, SIZE bytes (19.5 KB)" --esc-after 1 --frame 7
# Every second shown frame, the last alone left out: 19 of 39.
told gif "lumivane-capture: wrote run.gif: 20 frames, SIZE bytes (2.2 MB)" --esc-after 1
rm -f run.png run.gif

# Layout of a record: pixels row-major (the scroller band is black through the fly-in and
# written in the main loop), then the DAC as six-bit red, green, blue.
# bytes OFFSET COUNT: those bytes of run.raw as decimal numbers on one line.
bytes() { od -An -v -tu1 -j "$1" -N "$2" run.raw | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# nonzero OFFSET COUNT: how many of those bytes are not 0.
nonzero() { tail -c +$(($1 + 1)) run.raw | head -c "$2" | tr -d '\0' | wc -c; }
record39=$((38 * 64768))
layout_ok=1
[ "$(nonzero $((180 * 320)) $((20 * 320)))" -eq 0 ] || { layout_ok=0; fail "band not black in the fly-in"; }
[ "$(nonzero $((record39 + 181 * 320)) $((16 * 320)))" -gt 0 ] ||
    { layout_ok=0; fail "no scroller in the first main-loop frame"; }
# The first frame comes after one palette step: index 1 shows blue 7, index 2 blue 1.
for want in "1 0 0 7" "2 0 0 1" "204 10 36 0" "255 55 55 55"; do
    read -r index colour <<<"$want"
    got=$(bytes $((64000 + 3 * index)) 3)
    [ "$got" = "$colour" ] || { layout_ok=0; fail "DAC entry $index is '$got', want '$colour'"; }
done
[ "$(od -An -v -tu1 -j 64000 -N 768 run.raw | tr -s ' ' '\n' | awk '$1 > 63' | wc -l)" -eq 0 ] ||
    { layout_ok=0; fail "DAC values beyond six bits"; }
# The DAC is taken at the copy: the main loop steps the palette after it, the fly-in before.
[ "$(bytes $((37 * 64768 + 64000)) 768)" = "$(bytes $((record39 + 64000)) 768)" ] ||
    { layout_ok=0; fail "the first main-loop frame's DAC differs from the last fly-in frame's"; }
[ "$(bytes $((record39 - 2 * 64768 + 64000)) 768)" != "$(bytes $((record39 - 64768 + 64000)) 768)" ] ||
    { layout_ok=0; fail "two fly-in frames with the same DAC"; }
[ $layout_ok -eq 1 ] && echo "ok: record layout"
finish
