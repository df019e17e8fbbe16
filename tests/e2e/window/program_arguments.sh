#!/usr/bin/env bash
# The window program takes no arguments and ignores whatever the command line holds, as the DOS
# program does: with options a Linux user might try, and with plain words, it plays as without
# them (Esc ends it with exit code 0 and the sign-off lines), and in a folder without a picture
# it stops with the same run-time error 002 and nothing else.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder

argument_lists=("--help" "-h" "--version" "--fullscreen -x" "lumivane.dat" "-- --help extra words")

# Without a picture: the report alone on standard output, exit code 2, nothing on standard error.
for args in "${argument_lists[@]}"; do
    # shellcheck disable=SC2086
    timeout 20 "$build/lumivane" $args >out.txt 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "'$args', no picture: exit code $status, want 2"
    grep -Eqx $'Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' out.txt && [ "$(wc -l <out.txt)" -eq 1 ] ||
        fail "'$args', no picture: standard output '$(cat out.txt)'"
    [ ! -s err.txt ] || fail "'$args', no picture: standard error '$(cat err.txt)'"
    echo "ok: '$args', no picture -> $status"
done

# With the picture: the intro plays, and Esc ends it.
cp "$build/lumivane.dat" .
setsid "$build/lumivane" --help --version >out.txt 2>err.txt &
escape_intro $! "--help --version"
status=$?
[ $status -eq 0 ] || fail "--help --version: exit code $status, want 0"
[ ! -s out.txt ] || fail "--help --version: standard output '$(cat out.txt)'"
[ "$(tr -d '\r' <err.txt | awk '{ print length($0) }' | paste -sd' ')" = "47 45 21" ] ||
    fail "--help --version: not the sign-off lines: '$(cat err.txt)'"
echo "ok: '--help --version' with the picture -> the intro played, $status"

[ $failures -eq 0 ]
