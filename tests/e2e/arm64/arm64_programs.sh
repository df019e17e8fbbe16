#!/usr/bin/env bash
# The arm64 programs (BUILD/arm64, cross-built by the default build) as a Raspberry Pi runs them,
# here under qemu-user with the machine's own arm64 libraries: the recorder's .raw of the whole
# scroller period (the fly-in and 3200 main-loop frames, 210 MB, streamed) is byte for byte the
# amd64 recorder's; both programs give the exit codes of the amd64 ones; the window under Xvfb
# shows the intro, Esc ends it with 0 and the three sign-off lines.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
arm64=$build/arm64
for program in lumivane lumivane-capture; do
    [ -x "$arm64/$program" ] || { echo "FAIL: no $arm64/$program: the arm64 build needs g++-aarch64-linux-gnu, qemu-user and libsdl2-dev:arm64, libpng-dev:arm64, libgif-dev:arm64 (scripts/need-packages.sh)"; exit 1; }
done
file -b "$arm64/lumivane" | grep -q 'ARM aarch64' || { echo "FAIL: $arm64/lumivane is $(file -b "$arm64/lumivane")"; exit 1; }
# The arm64 dynamic loader and libraries are under / beside the machine's own (multiarch).
on_arm64() { qemu-aarch64 -L / "$@"; }
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .

# The whole period, through a link to standard output, as SHA-256s.
ln -s /dev/stdout stdout.raw
amd64_sum=$("$build/lumivane-capture" --esc-after 3200 stdout.raw 2>/dev/null | sha256sum)
arm64_sum=$(on_arm64 "$arm64/lumivane-capture" --esc-after 3200 stdout.raw 2>/dev/null | sha256sum)
[ "$arm64_sum" = "$amd64_sum" ] || fail "the arm64 recorder's .raw of 3238 frames differs from the amd64 one's"
[ $failures -eq 0 ] && echo "ok: 3238 frames, the same .raw on arm64 and amd64: ${amd64_sum%% *}"

# code PROGRAM PICTURE WANT ARGS...: PROGRAM (lumivane or lumivane-capture) run on arm64 and on
# amd64 in a folder holding PICTURE (full, short or none) ends with WANT both times.
code() {
    local program=$1 picture=$2 want=$3 status
    shift 3
    rm -rf case && mkdir case
    case $picture in
        full) cp lumivane.dat case/ ;;
        short) head -c 1000 lumivane.dat >case/lumivane.dat ;;
    esac
    for machine in arm64 amd64; do
        if [ $machine = arm64 ]; then
            (cd case && on_arm64 "$arm64/$program" "$@" >out.txt 2>err.txt </dev/null)
        else
            (cd case && "$build/$program" "$@" >out.txt 2>err.txt </dev/null)
        fi
        status=$?
        [ $status -eq "$want" ] || fail "$program $* with picture $picture on $machine: exit code $status, want $want: $(cat case/out.txt case/err.txt | head -n3)"
    done
}
code lumivane-capture full 0 --esc-after 5 out.png
code lumivane-capture none 2 --esc-after 5 out.png
code lumivane-capture short 100 --esc-after 5 out.png
code lumivane-capture full 255 --type break out.raw
code lumivane-capture full 2 --scale 9 out.png
code lumivane none 2
code lumivane short 100
display=$DISPLAY
unset DISPLAY
code lumivane full 1
export DISPLAY=$display
[ $failures -eq 0 ] && echo "ok: the exit codes of both programs are the amd64 ones"

# The window: shows the picture, Esc ends it with 0, the sign-off lines on standard error.
setsid qemu-aarch64 -L / "$arm64/lumivane" >out.txt 2>err.txt &
escape_intro $! "the arm64 window"
status=$?
[ "$status" -eq 0 ] || fail "the arm64 window: exit code $status: $(cat out.txt err.txt)"
[ ! -s out.txt ] || fail "the arm64 window wrote '$(cat out.txt)' on standard output"
lengths=$(tr -d '\r' <err.txt | awk '{ print length($0) }' | paste -sd' ')
[ "$lengths" = "47 45 21" ] || fail "the arm64 window's sign-off lines are of lengths '$lengths': $(cat err.txt)"
[ $failures -eq 0 ] && echo "ok: the arm64 window under Xvfb plays and ends with Esc, code 0 and the sign-off lines"
[ $failures -eq 0 ]
