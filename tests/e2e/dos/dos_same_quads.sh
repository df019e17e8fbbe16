#!/bin/bash
# The DOS build's own quad filler fills as the core's: QUADS.COM under DOSBox and
# lumivane-quad-crcs on Linux each fill the quad test's 4096 cases (tests/lib/quad_cases.h),
# eight to a cleared screen, and write each screen's CRC of pixels and drawn spans; the two
# lists must be equal line for line. The cases reach past the screen's sides, cross, turn
# back, lie flat, stand three corners to a row and outgrow 255 rows and columns, so that the
# DOS routine's every way, and its handing back to the core, is met.
set -u
src=$1
build=$2
source "$src/tests/dos/dosbox.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/dos/QUADS.COM" "$work/"
dos_batch "$work" QUADS
dos_run "$work" 120 &
"$build/lumivane-quad-crcs" "$work/linux.txt" || { echo "the Linux side failed"; exit 1; }
wait
code=$(dos_code "$work")
[ "$code" = 0 ] || { echo "QUADS ended with exit code $code"; exit 1; }
[ -f "$work/QUADS.TXT" ] || { echo "QUADS wrote no QUADS.TXT"; exit 1; }
if ! diff <(tr -d '\r' < "$work/QUADS.TXT") "$work/linux.txt" > "$work/diff.txt"; then
  echo "the quad lists differ; first difference: $(sed -n 2p "$work/diff.txt")"
  exit 1
fi
echo "all $(wc -l < "$work/linux.txt") screens equal"
