#!/usr/bin/env bash
# The Windows release as a user gets it: build/lumivane-windows.zip holds LUMIVANE.EXE and
# LUMIVANE.DAT as built and a short README.TXT with Windows line ends; unpacked, the program
# runs there under Wine on Xvfb. Esc, closing the window and Ctrl+Break end it with their exit
# codes and lines (on standard error here, where there is no console; never on standard
# output); a missing or short picture stops it with the run-time error and its code (the
# program is always the unpacked one, beside its LUMIVANE.DAT: only the current folder's
# counts). Started with a console of its own, as from Explorer, it writes nothing, and shows
# an error in a box.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
. "$src/tests/lib/wine.sh"
start_xvfb
enter_scratch_folder
start_wine

# The three lines the program signs off with, as it holds them.
mapfile -t sign_off < <(sed -n '/SignOffLines\[3\] = {/,/};/p' "$src/driver/program.cpp" |
    grep -o '"[^"]*"' | tr -d '"')
[ ${#sign_off[@]} -eq 3 ] || { echo "FAIL: cannot find the sign-off lines in driver/program.cpp"; exit 1; }

# The zip's contents.
mkdir release
(cd release && cmake -E tar xf "$build/lumivane-windows.zip") ||
    { echo "FAIL: cannot unpack $build/lumivane-windows.zip"; exit 1; }
names=$(cd release && ls | sort | paste -sd' ')
[ "$names" = "LUMIVANE.DAT LUMIVANE.EXE README.TXT" ] || fail "the zip holds: $names"
cmp -s release/LUMIVANE.EXE "$windows/lumivane.exe" || fail "LUMIVANE.EXE is not the built program"
cmp -s release/LUMIVANE.DAT "$build/lumivane.dat" || fail "LUMIVANE.DAT is not the built picture"
readme=release/README.TXT
lines=$(wc -l <"$readme")
[ "$lines" -ge 3 ] && [ "$lines" -le 40 ] || fail "README.TXT has $lines lines"
[ "$(grep -c $'\r$' "$readme")" = "$lines" ] || fail "README.TXT has lines without CR LF"
LC_ALL=C grep -q '[^ -~'$'\r'']' "$readme" && fail "README.TXT is not printable 7-bit ASCII"
grep -q '@' "$readme" && fail "README.TXT has a placeholder left: $(grep '@' "$readme")"

# run NAME FOLDER ENDING CODE CHECK: starts LUMIVANE.EXE in FOLDER, ends it by ENDING (esc,
# close, break, or none: it ends by itself) and wants exit code CODE; CHECK looks at what it
# wrote (out.txt, err.txt).
run() {
    local name=$1 folder=$2 ending=$3 code=$4 check=$5 pid id status before=$failures
    (cd "$folder" && exec wine "$work/release/LUMIVANE.EXE" >"$work/out.txt" 2>"$work/err.txt") &
    pid=$!
    if [ "$ending" != none ]; then
        if id=$(wait_for_intro $pid 60); then
            case $ending in
                esc) xdotool key --window "$id" Escape 2>/dev/null ;;
                break) xdotool key --window "$id" ctrl+Pause 2>/dev/null ;;
                close) close_window "$id" ;;
            esac
        else
            fail "$name: the intro did not show"
        fi
    fi
    end_program $pid 30
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
    $check "$name"
    [ $failures -eq $before ] && echo "ok: $name: exit code $status"
}

# What the program wrote, without carriage returns.
out() { unix_lines "$work/out.txt"; }
err() { unix_lines "$work/err.txt"; }

signed_off() {
    [ -z "$(out)" ] || fail "$1: standard output was '$(out)'"
    [ "$(err)" = "$(printf '%s\n' "${sign_off[@]}")" ] || fail "$1: the lines were '$(err)'"
}
broke_off() {
    [ -z "$(out)" ] || fail "$1: standard output was '$(out)'"
    [ "$(err)" = "^C" ] || fail "$1: the lines were '$(err)', want ^C"
}
reported() {
    local number=$(printf '%03d' "$2")
    out | grep -qxE "Runtime error $number at [0-9A-F]{4}:[0-9A-F]{4}\." ||
        fail "$1: standard output was '$(out)', want a run-time error $number"
    grep -q $'\r$' "$work/out.txt" || fail "$1: the report does not end in CR LF"
}
no_picture() { reported "$1" 2; }
short_picture() { reported "$1" 100; }

mkdir empty short
head -c 57599 "$build/lumivane.dat" >short/LUMIVANE.DAT
run "Esc" release esc 0 signed_off
run "closing the window" release close 0 signed_off
run "Ctrl+Break" release break 255 broke_off
run "no LUMIVANE.DAT" empty none 2 no_picture
run "a short LUMIVANE.DAT" short none 100 short_picture

# Started as Explorer starts it, with a console of its own (start makes one): the program lets
# it go, so closing the window ends it with nothing written, and a run-time error shows in a
# message box (a window named Lumivane narrower than the intro's least, 320 pixels), closed
# here, before the program ends with the error's code. start /wait passes the code on.
started_alone() {
    local name=$1 folder=$2 code=$3 pid id box="" status width before=$failures
    wine start /wait /d "$(winepath -w "$folder")" /unix "$work/release/LUMIVANE.EXE" \
        >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    if [ "$code" = 0 ]; then
        if id=$(wait_for_intro $pid 60); then
            close_window "$id"
        else
            fail "$name: the intro did not show"
        fi
    else
        for _ in $(seq 600); do
            for id in $(xdotool search --onlyvisible --name '^Lumivane$' 2>/dev/null); do
                width=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk -F'[ x]+' '/Geometry/ { print $3 }')
                [ "${width:-320}" -lt 320 ] && box=$id
            done
            [ -n "$box" ] && break
            kill -0 $pid 2>/dev/null || break
            sleep 0.05
        done
        if [ -n "$box" ]; then
            close_window "$box"
        else
            fail "$name: no message box"
        fi
    fi
    end_program $pid 30
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
    [ -z "$(out)$(err)" ] || fail "$name: it wrote '$(out)$(err)'"
    [ $failures -eq $before ] && echo "ok: $name: exit code $status"
}
started_alone "started alone, closing the window" release 0
started_alone "started alone, no LUMIVANE.DAT" empty 2

[ $failures -eq 0 ]
