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

# The spare memory lent at each speed: none, 4 KB, 89 KB and all the program asks for, in
# paragraphs (LUMIBNCH's command tail), "full" for no limit.
spares=(0 256 5696 full)
spare_name() {
  case $1 in
    0) echo none ;;
    full) echo full ;;
    *) echo "$(($1 / 64)) KB" ;;
  esac
}

# run PROGRAM CYCLES [TAIL]: runs it under DOSBox and leaves its BENCH.TXT (and TICKS.TXT) as
# $work/PROGRAM-CYCLES[-TAIL].txt (.ticks).
run() {
  local program=$1 cycles=$2 tail=${3:-} name="$1-$2${3:+-$3}" folder
  folder="$work/$name"
  mkdir -p "$folder"
  cp "$build/dos/$program.COM" "$folder/"
  cp "$build/lumivane.dat" "$folder/LUMIVANE.DAT"
  dos_batch "$folder" "$program${tail:+ $tail}"
  DOS_CYCLES="fixed $cycles" dos_run "$folder" 180
  [ -f "$folder/BENCH.TXT" ] || { echo "bench/dos/run.sh: $program $tail at $cycles cycles left no BENCH.TXT" >&2; return 1; }
  tr -d '\r' < "$folder/BENCH.TXT" > "$work/$name.txt"
  [ ! -f "$folder/TICKS.TXT" ] || tr -d '\r' < "$folder/TICKS.TXT" > "$work/$name.ticks"
}

# Every run is deterministic (fixed cycles, normal core) and takes its time in the emulator's
# own clock, so a few run side by side.
jobs=()
for cycles in "${speeds[@]}"; do
  run FLOOR "$cycles" &
  jobs+=($!)
  for spare in "${spares[@]}"; do
    tail=$spare
    [ "$spare" != full ] || tail=
    run LUMIBNCH "$cycles" "$tail" &
    jobs+=($!)
    while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n || true; done
  done
done
failed=0
for job in "${jobs[@]}"; do wait "$job" || failed=1; done
[ "$failed" = 0 ] || exit 1

size=$(stat -c %s "$build/lumivane.com")
awk -v size="$size" 'BEGIN { printf "\nDOSBox, core=normal, fixed cycles; lumivane.com is %d bytes (%.1f KB)\n", size, size / 1024 }'
printf '%-6s %-17s %-6s %8s %9s %8s %10s %8s %8s %8s %7s %13s\n' cycles machine spare "slowest" \
  "start+fly" "fly-in" "first turn" "steady" "last 10s" "floor" "x floor" "VGA median/most"
for cycles in "${speeds[@]}"; do
  case $cycles in
    3000) machine="DOSBox's default" ;;
    6075) machine="386DX-33" ;;
    12010) machine="486DX-33" ;;
    *) machine="" ;;
  esac
  floor=$(awk '{ printf "%.2f", $2 * 1193182 / 65536 / $4 }' "$work/FLOOR-$cycles.txt")
  for spare in "${spares[@]}"; do
    file="$work/LUMIBNCH-$cycles${spare:+-$spare}.txt"
    [ "$spare" != full ] || file="$work/LUMIBNCH-$cycles.txt"
    ticks=${file%.txt}.ticks
    # The pace over the timed stretch's last 182 ticks (10 s), its last tick, cut short, left out.
    settled=$(tr -s ' \n' '\n\n' < "$ticks" | awk 'NF { c[n++] = $1 }
      END { for (i = n - 183; i < n - 1; ++i) f += c[i]; printf "%.2f", f * 1193182 / 65536 / 182 }')
    awk -v c="$cycles" -v m="$machine" -v s="$(spare_name "$spare")" -v b="$floor" -v k="$settled" '
      function field(name,   i) { for (i = 1; i < NF; ++i) if ($i == name) return $(i + 1); return -1 }
      {
        tps = 1193182 / 65536
        steady = $2 * tps / $4
        turn = 72 * tps / field("turn")
        slowest = field("slowest") / 100
        start = field("start") / tps
        flyin = 37 * tps / $(NF)
        printf "%-6s %-17s %-6s %8.1f %8.2fs %8.1f %10.1f %8.2f %8.2f %8.2f %7.2f %6d/%d\n", c, m, s,
          slowest, start, flyin, turn, steady, k, b, b / steady, field("video"), $7
      }' "$file"
    machine=""
  done
done
cat <<'NOTE'
Frames a second, measured by BIOS ticks (18.2 a second) in the emulator's own time: slowest is
the fewest main-loop frames shown in any one-second window (18.2 ticks) of the run from the
main loop's start to the end of the timed stretch; start+fly is the mode switch to the fly-in's
last frame shown; fly-in its 38 frames' pace (first to last shown); first turn the main loop's
first 72 frames, each pose's first; steady the main loop's frames over 364 ticks after the
first turn, while the poses are being kept and after; last 10s the last 182 of those ticks;
floor the bare pair of whole-screen copies. spare is the memory lent beyond the two frame
buffers (none: the frame buffers alone). VGA: bytes a main-loop frame writes into VideoMemory
over 792 frames after the timed stretch, the same at every speed.
NOTE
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
      label["RotateProject100"] = "RotateObject + projecting 100 corners"
      label["TurnDraw"] = "TurnObject + DrawTurnedObject"
      label["FillQuad25"] = "  of which FillQuad, 25 faces"
      label["RotateDraw"] = "RotateObject + DrawObject (plain)"
      label["CyclePalette"] = "CyclePalette"
      label["Copies"] = "the two copies over spans"
      label["MainLoopFrame"] = "a whole main-loop frame"
      label["FirstTurnFrame"] = "  the same in the first turn"
      label["CopyScreen"] = "one whole CopyScreen (the floor)"
      order = "ScrollSteps3 DrawBanner RotateObject RotateProject100 TurnDraw FillQuad25 RotateDraw"
      order = order " CyclePalette Copies MainLoopFrame FirstTurnFrame CopyScreen"
    }
    { cost[$1] = c * $7 / 1193.182 / $3 }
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
