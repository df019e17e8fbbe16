#!/usr/bin/env bash
# The headless machine built for Windows with mingw-w64 and run under Wine shows the same
# whole run as the Linux build, the fly-in and 3200 main-loop frames: one CRC-32 over every
# frame's pixels and DAC equals lumivane-frame-hash's.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
. "$src/tests/lib/wine.sh"
enter_scratch_folder
start_wine
cp "$build/lumivane.dat" .
want=$("$build/bench/lumivane-frame-hash") || { echo "FAIL: lumivane-frame-hash: $want"; exit 1; }
wine "$windows/lumivane-frame-hash.exe" >got.txt 2>err.txt ||
    { echo "FAIL: lumivane-frame-hash.exe: exit code $?: $(cat got.txt err.txt)"; exit 1; }
got=$(unix_lines got.txt)
[ "$got" = "$want" ] || { echo "FAIL: Windows '$got', Linux '$want'"; exit 1; }
echo "ok: Windows and Linux: $got"
