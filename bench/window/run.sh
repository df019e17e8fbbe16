#!/usr/bin/env bash
# The window's own cost as a user runs it: the real lumivane in a private Xvfb, with Mesa's
# software renderer on one thread (LP_NUM_THREADS=1, as on a machine or VM without a GPU). For
# each window size it reports the frames presented a second, over the stretch and in its slowest
# second (the pace a viewer sees), the largest gap between two presented frames, and the CPU time of the whole process (every thread) per presented frame and
# as a share of one core. The CPU is read from /proc over a steady stretch after the fly-in.
# Usage: bench/window/run.sh BUILD [--seconds N] [--way surface|renderer|chosen] [WxH ...]
# (default: 10 seconds, the way the program chooses, 1280x960 then 640x480). LUMIVANE_REFRESH_HZ,
# where set, stands for the display's rate as in the tests (60: the window locks to 60 a second).
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
seconds=10
way=chosen
sizes=()
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --way) way=$2; shift 2 ;;
        *x*) sizes+=("$1"); shift ;;
        *) echo "bench/window/run.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x960 640x480)
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is not installed: no window figures" >&2; exit 2; }
done
[ -x "$build/lumivane" ] || { echo "build lumivane first" >&2; exit 2; }
# SDL's own switch between drawing through its renderer and writing the window's pixels.
case $way in
    surface) accel=0 ;;
    renderer) accel=1 ;;
    chosen) accel="" ;;
    *) echo "bench/window/run.sh: --way surface, renderer or chosen" >&2; exit 2 ;;
esac

. "$here/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .
tick=$(getconf CLK_TCK)

# CPU time of every thread of process $1 so far, in nanoseconds (utime + stime of /proc/PID/stat,
# which keeps the time of threads that have ended).
cpu_ns() {
    local fields
    fields=$(sed 's/.*) //' "/proc/$1/stat") || return 1
    set -- $fields
    echo $(((${12} + ${13}) * 1000000000 / tick))
}
now_ns() { date +%s%N; }
# Frames presented so far: the program's present log holds a line a frame.
frames_logged() { cat present.log 2>/dev/null | wc -l; }

echo "lumivane window, Xvfb 1280x1024x24, LP_NUM_THREADS=1, ${seconds} s a size, way: $way${LUMIVANE_REFRESH_HZ:+, LUMIVANE_REFRESH_HZ=$LUMIVANE_REFRESH_HZ}"
printf '%-10s %12s %12s %14s %14s %12s\n' size "frames/s" "slowest 1 s" "largest gap" "CPU/frame" "of a core"
status=0
for size in "${sizes[@]}"; do
    rm -f present.log
    env ${accel:+SDL_FRAMEBUFFER_ACCELERATION=$accel} LP_NUM_THREADS=1 \
        LUMIVANE_PRESENT_LOG="$work/present.log" setsid "$build/lumivane" >out.txt 2>err.txt &
    pid=$!
    if ! id=$(wait_for_window Lumivane 20); then
        echo "$size: no window: $(cat out.txt err.txt)" >&2
        kill $pid 2>/dev/null
        status=1
        continue
    fi
    xdotool windowsize "$id" "${size%x*}" "${size#*x}"
    # Past the start-up and the fly-in, and settled at the new size.
    sleep 3
    c1=$(cpu_ns $pid) f1=$(frames_logged) t1=$(now_ns)
    sleep "$seconds"
    c2=$(cpu_ns $pid) f2=$(frames_logged) t2=$(now_ns)
    xdotool key --window "$id" Escape
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    kill $pid 2>/dev/null
    wait $pid
    code=$?
    [ $code -eq 0 ] || { echo "$size: the intro ended with exit code $code" >&2; status=1; }
    # The log's lines "MICROSECONDS FRAME" of the stretch measured.
    gap=$(awk -v a="$f1" -v b="$f2" 'NR > a && NR <= b { if (p != "" && $1 - p > g) g = $1 - p; p = $1 } END { printf "%.1f", g / 1e3 }' present.log)
    # The fewest presents in any whole second of the stretch that begins at one of them.
    slowest=$(awk -v a="$f1" -v b="$f2" 'NR > a && NR <= b { t[++n] = $1 }
        END { least = -1; j = 1
              for (i = 1; i <= n && t[i] + 1e6 <= t[n]; ++i) {
                  while (j <= n && t[j] < t[i] + 1e6) ++j
                  if (least < 0 || j - i < least) least = j - i }
              print least < 0 ? "-" : least }' present.log)
    awk -v c=$((c2 - c1)) -v f=$((f2 - f1)) -v t=$((t2 - t1)) -v s="$size" -v g="$gap" -v w="$slowest" 'BEGIN {
        printf "%-10s %12.1f %12s %11s ms %11.2f ms %11.1f %%\n", s, f / (t / 1e9), w, g, f ? c / f / 1e6 : 0, 100 * c / t }'
done
exit $status
