# Sourced by the window tests, after tests/lib/xvfb.sh: judges a window's pace by its present log
# (LUMIVANE_PRESENT_LOG: a line "MICROSECONDS FRAME" a present, frame 0 the black one it opens
# with), by the frames and the times the program gives, never by a clock of the test's own, so
# that a loaded machine, which can only make the program late, cannot fail it.
#
# check_present_log NAME LOG HZ REFRESHES: with REFRESHES > 0 (the window locked to a display of
# HZ, LUMIVANE_REFRESH_HZ), every present shows the next frame, at a refresh of that display, at
# least REFRESHES refreshes after the last. With REFRESHES 0 (by the clock), the frames never
# run ahead of 70 a second (by more than the two frames a late present allows); with HZ a rate, the presents never ahead of HZ a second (only the
# frames a refresh shows are presented); with HZ "-" (no display rate) every frame presented.
check_present_log() {
    local name=$1 log=$2 hz=$3 refreshes=$4 verdict
    verdict=$(awk -v hz="$hz" -v n="$refreshes" '
        function abs(x) { return x < 0 ? -x : x }
        { t[NR] = $1; f[NR] = $2 }
        END {
            if (NR < 30) { print "only " NR " presents"; exit 1 }
            if (t[1] != 0 || f[1] != 0) { print "the first present is \"" t[1] " " f[1] "\", want \"0 0\""; exit 1 }
            period = hz == "-" ? 0 : 1e6 / hz
            for (i = 2; i <= NR; ++i) {
                if ((n > 0 || hz == "-") && f[i] != f[i - 1] + 1) {
                    print "present " i - 1 " shows frame " f[i] " after frame " f[i - 1]; exit 1
                }
                if (n > 0) {
                    k = int(t[i] / period + 0.5)
                    if (abs(t[i] - k * period) > 1) { print "present " i - 1 " at " t[i] " us, not at a refresh"; exit 1 }
                    if (i > 2 && k - last < n) { print "present " i - 1 " only " k - last " refreshes after the last"; exit 1 }
                    last = k
                    continue
                }
                # Ahead of the pace: frames (or presents) beyond what the time since allows. The
                # time of a present is read after it, and may be two frames late without the
                # pace beginning afresh (the frames after it then come on time), so two frames
                # more than 70 a second since a late one are not yet ahead.
                ahead = f[i] - t[i] * 70 / 1e6
                if (i > 2 && ahead > least + 2.01) { print "frame " f[i] " at " t[i] " us runs ahead of 70 a second"; exit 1 }
                if (i == 2 || ahead < least) least = ahead
                if (period) {
                    early = i - t[i] / period
                    if (i > 2 && early > fewest + 2.01) { print "present " i - 1 " at " t[i] " us comes faster than " hz " a second"; exit 1 }
                    if (i == 2 || early < fewest) fewest = early
                }
            }
            printf "%d presents, frames 1 to %d, %.1f frames a second", NR - 1, f[NR], (f[NR] - f[2]) * 1e6 / (t[NR] - t[2])
        }' "$log")
    if [ $? -eq 0 ]; then
        echo "ok: $name: $verdict"
    else
        fail "$name: $verdict"
    fi
}

# last_frame LOG: the last frame a present log names, 0 while there is none.
last_frame() {
    tail -n1 "$1" 2>/dev/null | awk '{ print $2 + 0 }' | grep . || echo 0
}

# pace_cases START CASE...: each CASE "HZ REFRESHES" (HZ - for no rate) is run side by side as
# `START HZ LOG` (in the background; START execs the program with LUMIVANE_REFRESH_HZ=HZ, unless
# -, and LUMIVANE_PRESENT_LOG=LOG, so that it can be ended by its process id) until every log reaches frame 200 (two minutes at the most,
# however loaded the machine), then ended, and its log checked as check_present_log does.
pace_cases() {
    local start=$1 c pid short
    shift
    local cases=("$@") pids=()
    for c in "${cases[@]}"; do
        set -- $c
        "$start" "$1" "present-$1.log" &
        pids+=($!)
    done
    for _ in $(seq 1200); do
        short=0
        for c in "${cases[@]}"; do
            set -- $c
            [ "$(last_frame "present-$1.log")" -ge 200 ] || short=1
        done
        [ $short -eq 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill $pid 2>/dev/null; done
    for pid in "${pids[@]}"; do wait $pid 2>/dev/null; done
    for c in "${cases[@]}"; do
        set -- $c
        check_present_log "LUMIVANE_REFRESH_HZ ${1/#-/not set}" "present-$1.log" $1 $2
    done
}
