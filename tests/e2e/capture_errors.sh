#!/usr/bin/env bash
# lumivane-capture's failures: a missing or short picture ends it with the intro's run-time
# error (report on standard output, exit code the error number, one line on standard error) and
# no OUTPUT; a bad option or value is one line on standard error and exit code 2, before anything
# is written; --help says what it does.
set -u
. "$1/tests/lib/capture.sh"

report='^Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\.\r$'

# picture NAME CODE OUTPUT: runs with the picture as it is now and expects run-time error CODE.
picture() {
    local name=$1 code=$2 output=$3 status
    "$tool" "$output" >out.txt 2>err.txt
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
    grep -Eq "$(printf "$report" "$code")" out.txt || fail "$name: standard output '$(cat out.txt)'"
    [ "$(wc -l <out.txt)" -eq 1 ] || fail "$name: standard output has more than the report"
    [ "$(cat err.txt)" = "lumivane-capture: no $output written: the intro stopped with run-time error $code" ] ||
        fail "$name: standard error '$(cat err.txt)'"
    [ ! -e "$output" ] || fail "$name: $output was left behind"
    echo "ok: $name -> $status"
}

mv lumivane.dat picture.dat
for format in raw png gif mp4; do picture "no picture, .$format" 2 run.$format; done
head -c 57599 picture.dat >lumivane.dat
picture "one byte short" 100 run.raw

# refuse NAME ARGS...: a bad command line, refused with one line and exit code 2.
refuse() {
    local name=$1 status
    shift
    rm -f out.raw
    env PATH="$path" "$tool" "$@" >out.txt 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "$name: exit code $status, want 2"
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -q '^lumivane-capture: ' err.txt ||
        fail "$name: standard error '$(cat err.txt)'"
    [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    [ ! -e out.raw ] || fail "$name: out.raw was written"
    echo "ok: $name: $(cat err.txt)"
}

cp picture.dat lumivane.dat
path=$PATH
refuse "unknown option" --fast out.raw
refuse "no output"
refuse "unknown format" out.bmp
refuse "two outputs" out.raw other.raw
refuse "esc-after 0" --esc-after 0 out.raw
refuse "esc-after not a number" --esc-after ten out.raw
refuse "esc-after without value" out.raw --esc-after
refuse "scale 9" --scale 9 out.png
refuse "scale with .raw" --scale 2 out.raw
refuse "frame with .gif" --frame 3 out.gif
refuse "fps 0" --fps 0 out.mp4
refuse "fps not whole" --fps 59.94 out.mp4
refuse "fps above 1000" --fps 1001 out.mp4
refuse "fps with .gif" --fps 60 out.gif
refuse "a key name it does not know" --type f13 out.raw
refuse "a code above 255" --type 65,256 out.raw
refuse "an output it cannot create" no/such/folder/out.raw
refuse "a frame after a run an Esc typed ahead ends" --type esc --frame 100 out.png
refuse "a frame after a run a break ends" --type break --frame 50 out.png
refuse "a frame after a run keys typed ahead end" --esc-after 5 --type 65,esc --frame 41 out.png
refuse "--help with a value" --help=foo
grep -q -- "--help takes no value" err.txt || fail "--help=foo: '$(cat err.txt)'"
refuse "an output that is only an ending" .raw
grep -q "only an ending" err.txt || fail ".raw: '$(cat err.txt)'"
refuse "an output in a folder that is only an ending" sub/.GIF
refuse "an option after OUTPUT before --" out.raw --fast --
# Control characters in a value are shown as C escapes: the message stays one line.
refuse "a frame number holding a line break" --frame $'2\n' out.png
grep -qF "'2\n'" err.txt || fail "--frame 2 and a line break: '$(cat err.txt)'"
refuse "an unknown option holding an escape and a backslash" $'--f\x1b\\' out.raw
grep -qF "'--f\x1b\\\\'" err.txt || fail "an escape and a backslash: '$(cat err.txt)'"
refuse "a second OUTPUT holding a line break" out.raw $'b\nc.raw'
path=/nonexistent refuse "mp4 without ffmpeg" out.mp4

# same NAME ARGS_A -- ARGS_B: both command lines make the same recording (into a.* and b.*).
same() {
    local name=$1 a=() b=()
    shift
    while [ "$1" != -- ]; do a+=("$1"); shift; done
    shift
    "$tool" "${a[@]}" 2>/dev/null && "$tool" "$@" 2>/dev/null || fail "$name: a run failed"
    cmp -s "${a[-1]}" "${@: -1}" || fail "$name: the recordings differ"
    echo "ok: $name"
    rm -f "${a[-1]}" "${@: -1}"
}
same "leading zeros in a code" --esc-after 3 --type 0065,00000000000066 a.raw -- --esc-after 3 --type 65,66 b.raw
same "leading zeros in a frame" --frame 0000000041 a.png -- --frame 41 b.png
same "leading zeros in a count" --esc-after 0000000002 a.raw -- --esc-after 2 b.raw
# After -- every argument is OUTPUT, one beginning with a dash too.
"$tool" --esc-after 1 -- -dash.raw 2>/dev/null && [ "$(records ./-dash.raw)" = 39 ] ||
    fail "-- then -dash.raw: exit $?, $(ls)"
echo "ok: -- ends the options"
grep -q ffmpeg err.txt || fail "mp4 without ffmpeg: the error does not name ffmpeg"

# A disk that fills up: exit code 1 and the reason, whatever the format.
for format in raw png gif mp4; do
    ln -sf /dev/full full.$format
    "$tool" --esc-after 2 full.$format >out.txt 2>err.txt
    status=$?
    if [ $status -eq 1 ] && grep -q "^lumivane-capture: cannot write full.$format: ." err.txt; then
        echo "ok: full disk, .$format: $(grep lumivane-capture err.txt)"
    else
        fail "full disk, .$format: exit $status, $(cat err.txt)"
    fi
done

"$tool" --help >out.txt 2>err.txt
status=$?
[ $status -eq 0 ] && grep -q "Usage: lumivane-capture" out.txt && grep -q "Default 140" out.txt &&
    grep -q "every second shown frame" out.txt || fail "--help: exit $status, $(cat out.txt)"
echo "ok: --help"
finish
