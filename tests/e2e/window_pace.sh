#!/usr/bin/env bash
# The window's pace under Xvfb, read from its present log: with LUMIVANE_REFRESH_HZ standing for
# the display, 60, 75 and 144 Hz lock it to the refreshes (every present the next frame, each n
# refreshes after the last), 50 Hz and no rate leave it at 70 a second by the clock. The five run
# side by side until each has shown 200 frames; how fast they go is the benchmark's to say
# (bench/window/run.sh).
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
. "$src/tests/lib/present_log.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .

# SETTING REFRESHES: the display's rate (- for none) and the refreshes a frame it gets.
cases=("60 1" "75 1" "144 2" "50 0" "- 0")
pids=()
for c in "${cases[@]}"; do
    set -- $c
    hz=${1#-}
    env ${hz:+LUMIVANE_REFRESH_HZ=$hz} LUMIVANE_PRESENT_LOG="$work/present-$1.log" \
        setsid "$build/lumivane" >/dev/null 2>&1 &
    pids+=($!)
done
# Until every log reaches frame 200 (or two minutes, however loaded the machine).
for _ in $(seq 1200); do
    short=0
    for c in "${cases[@]}"; do
        set -- $c
        [ "$(tail -n1 "present-$1.log" 2>/dev/null | cut -d' ' -f2)" -ge 200 ] 2>/dev/null || short=1
    done
    [ $short -eq 0 ] && break
    sleep 0.1
done
for pid in "${pids[@]}"; do kill $pid 2>/dev/null; done
for pid in "${pids[@]}"; do wait $pid 2>/dev/null; done
for c in "${cases[@]}"; do
    set -- $c
    check_present_log "LUMIVANE_REFRESH_HZ ${1/-/not set}" "present-$1.log" $1 $2
done
[ $failures -eq 0 ]
