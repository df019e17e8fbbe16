#!/bin/bash
# The DOS build shows the same frames as the Linux build: the test build of lumivane.com under
# DOSBox and the headless Linux program each write the CRC-32 of every frame shown, pixels and
# DAC, for the 38 fly-in frames and the first 3200 main-loop frames (Esc taken at the 3200th
# poll), and the two lists must be equal line for line. The DOS build runs twice: with the
# memory it takes for speed, and under HOG /2, with only the two frame buffers' worth free.
set -u
src=$1
build=$2
source "$src/tests/dos/dosbox.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$((38 + 3200))

for run in dos low_memory; do
  mkdir -p "$work/$run"
  cp "$build/dos/LUMITEST.COM" "$build/dos/HOG.COM" "$work/$run/"
  cp "$build/lumivane.dat" "$work/$run/LUMIVANE.DAT"
done
dos_batch "$work/dos" "LUMITEST > OUT.TXT"
dos_batch "$work/low_memory" "HOG /2 LUMITEST.COM > OUT.TXT"
start=$(date +%s)
dos_run "$work/dos" 280 &
dos_run "$work/low_memory" 280 &
(cd "$build" && ./lumivane-frame-crcs "$work/linux.txt") || { echo "the Linux run failed"; exit 1; }
wait
echo "DOSBox runs: $(($(date +%s) - start)) s"

[ "$(wc -l < "$work/linux.txt")" -eq $frames ] || { echo "Linux showed $(wc -l < "$work/linux.txt") frames"; exit 1; }
failed=0
for run in dos low_memory; do
  code=$(dos_code "$work/$run")
  if [ "$code" != 0 ]; then
    echo "$run: the DOS test build ended with exit code $code"
    failed=1
  elif ! cmp -s "$work/linux.txt" "$work/$run/FRAMES.TXT"; then
    first=$(diff <(tr -d '\r' < "$work/linux.txt") <(tr -d '\r' < "$work/$run/FRAMES.TXT") | head -1)
    echo "$run: the frame lists differ (DOS wrote $(wc -l < "$work/$run/FRAMES.TXT") frames); first difference: $first"
    failed=1
  else
    echo "$run: all $frames frames equal"
  fi
done
exit $failed
