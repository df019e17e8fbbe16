#!/usr/bin/env bash
# Runs the DOS benchmarks of a build folder under DOSBox (normal core, fixed cycles): the bench
# build of lumivane.com and the floor's bare copies, at each speed, and prints frames a second
# and their ratio. Usage: bench/dos/run.sh SRC_DIR BUILD_DIR [CYCLES...] (3000 6075 unless told).
set -eu
src=$1
build=$2
shift 2
speeds=("$@")
[ ${#speeds[@]} -gt 0 ] || speeds=(3000 6075)
source "$src/tests/dos/dosbox.sh"
for f in "$build/dos/LUMIBNCH.COM" "$build/dos/FLOOR.COM" "$build/lumivane.com" "$build/lumivane.dat"; do
  [ -f "$f" ] || { echo "bench/dos/run.sh: $f is missing; build the dos-bench target" >&2; exit 2; }
done
command -v dosbox >/dev/null || { echo "bench/dos/run.sh: dosbox is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure PROGRAM CYCLES: frames (or copy pairs) a second, from BENCH.TXT's "frames F ticks T".
measure() {
  local program=$1 cycles=$2 folder="$work/$1-$2"
  mkdir -p "$folder"
  cp "$build/dos/$program.COM" "$build/lumivane.dat" "$folder/"
  mv "$folder/lumivane.dat" "$folder/LUMIVANE.DAT"
  dos_batch "$folder" "$program"
  DOS_CYCLES="fixed $cycles" dos_run "$folder" 120
  [ -f "$folder/BENCH.TXT" ] || { echo "bench/dos/run.sh: $program at $cycles cycles left no BENCH.TXT" >&2; exit 1; }
  tr -d '\r' < "$folder/BENCH.TXT" > "$work/$1-$2.txt"
  awk '{ printf "%.2f", $2 * 1193182 / 65536 / $4 }' "$work/$1-$2.txt"
}

size=$(stat -c %s "$build/lumivane.com")
awk -v size="$size" 'BEGIN { printf "\nDOSBox, core=normal, fixed cycles; lumivane.com is %d bytes (%.1f KB)\n", size, size / 1024 }'
printf '%-8s %-18s %10s %16s %10s %8s\n' cycles machine "frames/s" "first turn/s" "floor/s" "x floor"
for cycles in "${speeds[@]}"; do
  case $cycles in
    3000) machine="DOSBox's default" ;;
    6075) machine="386DX-33" ;;
    12010) machine="486DX-33" ;;
    *) machine="" ;;
  esac
  frames=$(measure LUMIBNCH "$cycles")
  floor=$(measure FLOOR "$cycles")
  turn=$(awk '{ printf "%.1f", 72 * 1193182 / 65536 / $9 }' "$work/LUMIBNCH-$cycles.txt")
  awk -v c="$cycles" -v m="$machine" -v f="$frames" -v t="$turn" -v b="$floor" \
    'BEGIN { printf "%-8s %-18s %10.2f %16.1f %10.2f %8.2f\n", c, m, f, t, b, b / f }'
done
# frames/s are the main loop's once every pose has been drawn; the first turn, the first 72
# main-loop frames, each pose's first, is timed apart (to the tick, about 5 %).
# The bytes a main-loop frame writes into VideoMemory, which rule a real ISA VGA: the same at
# every speed, counted by the bench build over 792 frames after its timed stretch.
awk '$5 == "video" {
    printf "\nbytes written to VideoMemory a main-loop frame: median %d, most %d (of 64000)\n", $6, $7
  }' "$work/LUMIBNCH-${speeds[0]}.txt"

# Where a DOS frame's cycles go: each part alone, at the first speed. Under the normal core an
# instruction costs one cycle whatever the speed, so the counts hold for every setting.
measure_parts() {
  local cycles=$1 folder="$work/parts"
  mkdir -p "$folder"
  cp "$build/dos/PARTS.COM" "$folder/"
  cp "$build/lumivane.dat" "$folder/LUMIVANE.DAT"
  dos_batch "$folder" PARTS
  DOS_CYCLES="fixed $cycles" dos_run "$folder" 120
  [ -f "$folder/BENCH.TXT" ] || { echo "bench/dos/run.sh: PARTS left no BENCH.TXT" >&2; exit 1; }
  printf '\n%-40s %12s\n' "DOS, cycles per main-loop frame" cycles
  tr -d '\r' < "$folder/BENCH.TXT" | awk -v c="$cycles" '
    BEGIN {
      label["ScrollSteps3"] = "three scroller steps (ScrollSteps)"
      label["DrawBanner"] = "DrawBanner"
      label["RotateObject"] = "RotateObject"
      label["TurnDraw"] = "TurnObject + DrawTurnedObject"
      label["FillQuad25"] = "  of which FillQuad, 25 faces"
      label["RotateDraw"] = "RotateObject + DrawObject (plain)"
      label["CyclePalette"] = "CyclePalette"
      label["Copies"] = "the two copies over spans"
      label["MainLoopFrame"] = "a whole main-loop frame"
      label["FirstTurnFrame"] = "  the same in the first turn"
      label["CopyScreen"] = "one whole CopyScreen (the floor)"
      order = "ScrollSteps3 DrawBanner RotateObject TurnDraw FillQuad25 RotateDraw CyclePalette"
      order = order " Copies MainLoopFrame FirstTurnFrame CopyScreen"
    }
    { cost[$1] = c * $5 * 65536 / 1193.182 / $3 }
    END {
      cost["Copies"] = cost["ComposeCopy"] - cost["Compose"]
      cost["FirstTurnFrame"] = cost["FirstTurn"] / 72
      n = split(order, names, " ")
      for (i = 1; i <= n; ++i)
        printf "%-40s %12.0f\n", label[names[i]], cost[names[i]]
      printf "\nstart-up before the first fly-in frame: %.0f cycles, %.1f ms at %d cycles\n",
        cost["StartUp"], cost["StartUp"] / c, c
      flyIn = cost["IntroToFirstFrame"] - cost["MainLoopFrame"]
      printf "the 38 fly-in frames: %.0f cycles; with the start-up, %.3f s at %d cycles\n",
        flyIn, (cost["StartUp"] + flyIn) / c / 1000, c
    }'
}
measure_parts "${speeds[0]}"
