#!/bin/bash
# The DOS build shows the same frames as the Linux build: the test build of lumivane.com under
# DOSBox and the headless Linux program each write the CRC-32 of every frame shown, pixels and
# DAC, for the 38 fly-in frames and the first 3200 main-loop frames (Esc taken at the 3200th
# poll), and the two lists must be equal line for line.
set -u
src=$1
build=$2
source "$src/tests/dos/dosbox.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$((38 + 3200))

mkdir -p "$work/dos"
cp "$build/dos/LUMITEST.COM" "$work/dos/"
cp "$build/lumivane.dat" "$work/dos/LUMIVANE.DAT"
dos_batch "$work/dos" "LUMITEST > OUT.TXT"
start=$(date +%s)
dos_run "$work/dos" 280 &
(cd "$build" && ./lumivane-frame-crcs "$work/linux.txt") || { echo "the Linux run failed"; exit 1; }
wait
echo "DOSBox run: $(($(date +%s) - start)) s"

code=$(dos_code "$work/dos")
[ "$code" = 0 ] || { echo "the DOS test build ended with exit code $code"; exit 1; }
[ "$(wc -l < "$work/linux.txt")" -eq $frames ] || { echo "Linux showed $(wc -l < "$work/linux.txt") frames"; exit 1; }
if ! cmp -s "$work/linux.txt" "$work/dos/FRAMES.TXT"; then
  first=$(diff <(tr -d '\r' < "$work/linux.txt") <(tr -d '\r' < "$work/dos/FRAMES.TXT") | head -1)
  echo "the frame lists differ (DOS wrote $(wc -l < "$work/dos/FRAMES.TXT") frames); first difference: $first"
  exit 1
fi
echo "all $frames frames equal"
