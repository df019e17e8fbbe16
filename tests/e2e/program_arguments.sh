#!/usr/bin/env bash
# The window program's command line as a Linux user tries it: --help and -h print the usage on
# standard output and exit 0, --version the version; any other argument is one line on standard
# error and exit code 2, and no window opens (there is no display here, so one that tried would
# end with 1 instead). A usage that cannot be written exits 1 with a line saying so.
set -u
build=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out" || exit 1

# run ARGS...: the program without a display; sets STATUS, and out.txt and err.txt.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$build/lumivane" "$@" >out.txt 2>err.txt
    STATUS=$?
}

for help in --help -h; do
    run $help
    [ $STATUS -eq 0 ] || fail "$help: exit code $STATUS"
    [ ! -s err.txt ] || fail "$help: standard error '$(cat err.txt)'"
    head -n1 out.txt | grep -q '^Usage: lumivane' || fail "$help: first line '$(head -n1 out.txt)'"
    for topic in Esc F11 Ctrl+Pause lumivane.dat 'Exit codes' 255 203; do
        grep -qF -- "$topic" out.txt || fail "$help: the usage does not mention $topic"
    done
    [ "$(wc -L <out.txt)" -le 80 ] || fail "$help: lines wider than 80 columns"
    echo "ok: $help -> $(wc -l <out.txt) lines"
done

run --version
[ $STATUS -eq 0 ] && grep -Eqx 'lumivane [0-9]+\.[0-9]+\.[0-9]+' out.txt && [ ! -s err.txt ] ||
    fail "--version: exit code $STATUS, '$(cat out.txt err.txt)'"
echo "ok: --version -> $(cat out.txt)"

# Each refused with one line naming the argument.
for args in "--fullscreen" "-x" "lumivane.dat" "--help extra" "--" "--HELP" "--version=1"; do
    # shellcheck disable=SC2086
    run $args
    first=${args%% *}
    [ $STATUS -eq 2 ] || fail "'$args': exit code $STATUS, want 2"
    [ ! -s out.txt ] || fail "'$args': standard output '$(cat out.txt)'"
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF -- "'$first'" err.txt ||
        fail "'$args': standard error '$(cat err.txt)'"
    echo "ok: '$args' -> $STATUS: $(cat err.txt)"
done

env -u DISPLAY timeout 10 "$build/lumivane" --help >/dev/full 2>err.txt
status=$?
[ $status -eq 1 ] && [ "$(wc -l <err.txt)" -eq 1 ] || fail "--help to a full disk: exit code $status, '$(cat err.txt)'"
echo "ok: --help to a full disk -> $status"

[ $failures -eq 0 ]
