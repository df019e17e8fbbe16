#!/usr/bin/env bash
# Every way out of the built intro as a user meets it: Esc, keys typed ahead, extended keys,
# Ctrl-Break in the window, SIGINT and Ctrl-C at the terminal, the window closed, an Esc or a
# close behind a flood of keys or a storm of full-screen switches, SIGTERM, a run-time error,
# memory too short for the frame buffers, and no display. Each ends with its exit code and its
# lines where they belong, and leaves the terminal as it was. (The frames each key shows are
# counted through lumivane-capture in capture_raw.sh; here the window's own ways are tried.)
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .
tried=0
# The window notes each frame it presents in presents.log (the benchmark's probe, preloaded):
# one black frame as it opens, then every frame the intro shows. Key presses, a signal or a
# close that arrive during the fly-in are held until the first main-loop frame, so a way out
# taken then still shows all 38 fly-in frames; counting them holds however slow the machine.
probe=$build/bench/liblumivane-present-probe.so
FLY_IN_PRESENTS=39
# A sanitized program would refuse a library preloaded ahead of its runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

ok() { tried=$((tried + 1)); echo "ok: $*"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
presents() { echo $(($(stat -c %s presents.log 2>/dev/null || echo 0) / 8)); }

# start_window [WAIT]: starts the intro with no terminal (its lines go to standard error) and
# waits for its window: with WAIT "shown" (the default) until it is mapped, focused and shows
# the intro; with "mapped" only until it can be found, to act while the fly-in plays. Sets PID
# and WINDOW; fails if the program ends first or nothing shows within 30 seconds.
start_window() {
    rm -f presents.log
    LD_PRELOAD=$probe LUMIVANE_PRESENT_LOG=$work/presents.log setsid "$build/lumivane" >out.txt 2>err.txt &
    PID=$!
    if [ "${1:-shown}" = mapped ]; then
        WINDOW=$(wait_for_window Lumivane) && return 0
    else
        WINDOW=$(wait_for_intro $PID) && return 0
    fi
    kill $PID 2>/dev/null
    return 1
}

# end_window [SECONDS]: waits for the intro to end (killing it after SECONDS, default 20) and
# sets STATUS, and ELAPSED_MS since START_MS.
end_window() {
    end_program $PID "${1:-20}"
    STATUS=$?
    ELAPSED_MS=$(($(now_ms) - ${START_MS:-0}))
}

still_running() { kill -0 $PID 2>/dev/null; }

# check_sign_off NAME: exit code 0, the three lines on standard error, nothing on standard output.
check_sign_off() {
    local lengths
    lengths=$(tr -d '\r' <err.txt | awk '{ print length($0) }' | paste -sd' ')
    [ $STATUS -eq 0 ] || fail "$1: exit code $STATUS, want 0: $(cat err.txt)"
    [ "$lengths" = "47 45 21" ] || fail "$1: standard error '$(cat err.txt)'"
    [ ! -s out.txt ] || fail "$1: standard output '$(cat out.txt)'"
}

# check_break NAME: exit code 255, "^C" and a line break on standard error, nothing else.
check_break() {
    [ $STATUS -eq 255 ] || fail "$1: exit code $STATUS, want 255"
    [ "$(cat -A err.txt)" = '^C^M$' ] || fail "$1: standard error '$(cat -A err.txt)', want ^C"
    [ ! -s out.txt ] || fail "$1: standard output '$(cat out.txt)'"
}

# check_after_fly_in NAME MORE: the whole fly-in was presented, and MORE frames after it.
check_after_fly_in() {
    [ "$(presents)" -ge $((FLY_IN_PRESENTS + $2)) ] ||
        fail "$1: $(presents) frames presented, fewer than the opening black one, the fly-in and $2"
}

# at_once NAME ACTION...: starts the intro and, the moment its window appears, does ACTION.
at_once() {
    local name=$1
    shift
    if ! start_window mapped; then
        fail "$name: no window: $(cat err.txt)"
        return 1
    fi
    START_MS=$(now_ms)
    "$@"
    end_window
}

press() { xdotool key --window "$WINDOW" "$@"; }

# The one main-loop frame that takes the Esc is shown; a break ends before its frame.
name="Esc as the window appears"
at_once "$name" press Escape &&
    { check_sign_off "$name"; check_after_fly_in "$name" 1; ok "$name: $ELAPSED_MS ms, $(presents) frames"; }

name="keys typed ahead of Esc"
at_once "$name" press a b 1 space Return Tab BackSpace ctrl+a Escape &&
    { check_sign_off "$name"; check_after_fly_in "$name" 9; ok "$name: $ELAPSED_MS ms, $(presents) frames"; }

# keys_change_nothing NAME KEYS...: after these keys the intro still runs; Esc then ends it.
keys_change_nothing() {
    local name=$1 before
    shift
    start_window || { fail "$name: no window: $(cat err.txt)"; return; }
    press "$@"
    # Until the intro has presented a second's frames more, time for every key to be taken.
    before=$(presents)
    for _ in $(seq 1000); do
        [ "$(presents)" -ge $((before + 70)) ] && break
        still_running || break
        sleep 0.02
    done
    still_running || fail "$name: the keys ended the intro"
    press Escape
    end_window
    check_sign_off "$name"
    ok "$name"
}
keys_change_nothing "ordinary keys" a Z 7 space Return Tab BackSpace ctrl+a shift+x
keys_change_nothing "extended keys" F1 Up Down Left Right Home End Prior Next Insert Delete F12 alt+x

name="Ctrl-Break typed in the window"
at_once "$name" press ctrl+Pause &&
    { check_break "$name"; check_after_fly_in "$name" 0; ok "$name: $ELAPSED_MS ms"; }

name="SIGINT as the window appears"
interrupt() { kill -INT $PID; }
at_once "$name" interrupt &&
    { check_break "$name"; check_after_fly_in "$name" 0; ok "$name: $ELAPSED_MS ms"; }

name="the window closed as it appears"
close() { close_window "$WINDOW"; }
at_once "$name" close &&
    { check_sign_off "$name"; check_after_fly_in "$name" 1; ok "$name: $ELAPSED_MS ms"; }

name="the window closed in the main loop"
start_window && { close_window "$WINDOW"; end_window; check_sign_off "$name"; ok "$name"; } ||
    fail "$name: no window"

# A flood of keys fills the 64-key buffer faster than the intro takes them (one a frame). An Esc
# typed then still gets in, and a close ends the run at the next frame whatever waits. The
# bounds are loose: the faults they guard against never ended, or took many seconds.
# ends_after NAME LIMIT_MS ACTION...: with the intro playing, ACTION types what it types and ends
# with a way out; the intro ends with its sign-off within LIMIT_MS of that.
ends_after() {
    local name=$1 limit=$2
    shift 2
    start_window || { fail "$name: no window"; return; }
    "$@"
    START_MS=$(now_ms)
    end_window 60
    check_sign_off "$name"
    [ $ELAPSED_MS -le "$limit" ] || fail "$name: ended $ELAPSED_MS ms after the way out"
    ok "$name: ended $ELAPSED_MS ms after it"
}
flood=()
for _ in $(seq 300); do flood+=(a); done
# Each switch to or from the full screen waits for the display; without a window manager a
# storm of them once held a following Esc back for 16 seconds. xdotool's own pace, 12 ms a key,
# asks for several switches while one is being made.
storm=()
for _ in $(seq 200); do storm+=(F11); done
flood_then_esc() { xdotool key --delay 0 --window "$WINDOW" "${flood[@]}" Escape; }
flood_then_close() { xdotool key --delay 0 --window "$WINDOW" "${flood[@]}"; close_window "$WINDOW"; }
storm_then_esc() { xdotool key --window "$WINDOW" "${storm[@]}"; press Escape; }
ends_after "Esc typed into a full key buffer" 5000 flood_then_esc
ends_after "the window closed with the key buffer full" 3000 flood_then_close
ends_after "Esc after a storm of F11" 3000 storm_then_esc

# Another client destroying the window, or the X server dropping the connection, is the display
# lost: the intro ends at once with exit code 1, not a signal, and writes nothing on stdout.
for how in windowclose windowkill; do
    name="xdotool $how"
    start_window || { fail "$name: no window"; continue; }
    xdotool $how "$WINDOW"
    end_window 20
    [ $STATUS -eq 1 ] || fail "$name: exit code $STATUS, want 1"
    [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    ok "$name -> $STATUS"
done

# under_terminal [FOLDER]: runs the intro in FOLDER (default here) under a terminal of its own
# (script), with the terminal's settings written before and after, the intro's pid in pid.txt
# and its exit code in status.txt. What is written to keys.fifo is typed at the terminal. Waits
# until the intro shows, or has ended.
cat >term_run.sh <<'EOT'
stty -a >stty.before
(cd "$2" && sh -c 'echo $$ >"$0/pid.txt"; exec "$1"' "$OLDPWD" "$1")
echo $? >status.txt
stty -a >stty.after
EOT
under_terminal() {
    rm -f pid.txt status.txt stty.before stty.after keys.fifo typescript.txt
    mkfifo keys.fifo
    script -qefc "sh term_run.sh $(printf '%q' "$build/lumivane") $(printf '%q' "${1:-.}")" \
        typescript.txt <keys.fifo >/dev/null 2>&1 &
    SCRIPT_PID=$!
    exec 3>keys.fifo
    PID=""
    for _ in $(seq 1500); do
        [ -s pid.txt ] && break
        sleep 0.02
    done
    PID=$(cat pid.txt 2>/dev/null)
    [ -n "$PID" ] && [ -z "${1:-}" ] && WINDOW=$(wait_for_intro "$PID")
}
end_terminal() {
    for _ in $(seq 1500); do kill -0 "$SCRIPT_PID" 2>/dev/null || break; sleep 0.02; done
    exec 3>&-
    kill "$SCRIPT_PID" 2>/dev/null
    wait "$SCRIPT_PID" 2>/dev/null
    STATUS=$(cat status.txt 2>/dev/null || echo none)
}
# check_terminal NAME: the terminal's settings are as they were before the intro.
check_terminal() {
    [ -s stty.before ] && cmp -s stty.before stty.after ||
        fail "$1: the terminal was changed: $(diff stty.before stty.after 2>&1)"
}

# The terminal echoes a typed Ctrl-C as ^C itself; the intro adds only the line break.
name="Ctrl-C typed at the terminal"
under_terminal
printf '\003' >&3
end_terminal
[ "$STATUS" = 255 ] || fail "$name: exit code $STATUS, want 255"
carets=$(grep -o '\^C' typescript.txt | wc -l)
[ "$carets" -eq 1 ] || fail "$name: ^C shown $carets times on the terminal: $(cat -A typescript.txt)"
check_terminal "$name"
ok "$name: ^C once, the terminal as it was"

name="Esc under a terminal"
under_terminal
[ -n "${WINDOW:-}" ] && xdotool key --window "$WINDOW" Escape || fail "$name: no window"
end_terminal
[ "$STATUS" = 0 ] || fail "$name: exit code $STATUS, want 0"
check_terminal "$name"
ok "$name: the terminal as it was"

name="SIGTERM under a terminal"
under_terminal
if [ -n "$PID" ]; then kill -TERM "$PID"; else fail "$name: no pid"; fi
end_terminal
[ "$STATUS" = 143 ] || fail "$name: exit status $STATUS, want 143 (ended by SIGTERM)"
check_terminal "$name"
ok "$name: the terminal as it was"

name="a run-time error under a terminal"
mkdir -p empty
under_terminal empty
end_terminal
[ "$STATUS" = 2 ] || fail "$name: exit status $STATUS, want 2"
check_terminal "$name"
ok "$name: the terminal as it was"

# No display at all, and a display that does not answer: one line on standard error naming the
# cause, exit code 1, nothing on standard output.
no_display() {
    local name=$1 status
    shift
    env "$@" timeout 10 "$build/lumivane" >out.txt 2>err.txt
    status=$?
    [ $status -eq 1 ] || fail "$name: exit code $status, want 1"
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -qi 'display\|window' err.txt ||
        fail "$name: standard error '$(cat err.txt)'"
    [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    ok "$name: $(cat err.txt)"
}
no_display "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY
unused=99
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
no_display "a DISPLAY nobody answers" -u WAYLAND_DISPLAY DISPLAY=":$unused"

# A display that takes the connection and then never says a word, as a stalled forward does: a
# socket that listens where an X server would (its lock file keeps real servers off the number).
silent=$((unused + 1))
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do silent=$((silent + 1)); done
printf '%10d\n' $$ >"/tmp/.X$silent-lock"
perl -MIO::Socket::UNIX -e '$s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5)
    or die; while ($c = $s->accept) { push @held, $c }' "/tmp/.X11-unix/X$silent" &
SILENT_PID=$!
for _ in $(seq 250); do [ -S "/tmp/.X11-unix/X$silent" ] && break; sleep 0.02; done
end_silent() { kill $SILENT_PID 2>/dev/null; rm -f "/tmp/.X11-unix/X$silent" "/tmp/.X$silent-lock"; end_test; }
trap end_silent EXIT
no_display "a display that never answers" -u WAYLAND_DISPLAY DISPLAY=":$silent"
# A stopped X server takes connections too (the kernel queues them).
kill -STOP $XVFB_PID
no_display "a stopped X server" -u WAYLAND_DISPLAY
kill -CONT $XVFB_PID

# Ctrl-C typed at the terminal while the display does not answer, before the window exists and
# while the X server is stopped mid-run: ^C once and exit code 255 within seconds.
# break_stalled NAME: types Ctrl-C at the terminal of the intro started by under_terminal.
break_stalled() {
    local start
    sleep 0.5
    start=$(now_ms)
    printf '\003' >&3
    end_terminal
    ELAPSED_MS=$(($(now_ms) - start))
    [ "$STATUS" = 255 ] || fail "$1: exit code $STATUS, want 255"
    carets=$(grep -o '\^C' typescript.txt | wc -l)
    [ "$carets" -eq 1 ] || fail "$1: ^C shown $carets times on the terminal: $(cat -A typescript.txt)"
    [ $ELAPSED_MS -le 5000 ] || fail "$1: ended $ELAPSED_MS ms after Ctrl-C"
    check_terminal "$1"
    ok "$1: ^C once, ended $ELAPSED_MS ms after it"
}
name="Ctrl-C at the terminal on a display that never answers"
DISPLAY=":$silent" under_terminal .
break_stalled "$name"
name="Ctrl-C at the terminal with the X server stopped mid-run"
under_terminal
if [ -n "${WINDOW:-}" ]; then
    kill -STOP $XVFB_PID
    break_stalled "$name"
    kill -CONT $XVFB_PID
else
    fail "$name: no window"
    end_terminal
fi

# Memory short: under an address-space limit just too small for the frame buffers the intro
# stops with run-time error 203 (or the recorder, whose own buffers are set aside first, says it
# is out of memory, with the same code). The lowest limit at which it plays is found by halving; then
# the limit is lowered 8 KB at a time until a run does not play, and every run on the way must
# have played and that one stopped as allowed, never by a signal.
# scan_memory NAME RUNNER ALLOWED...: RUNNER KB runs once under the limit and sets STATUS.
scan_memory() {
    local name=$1 runner=$2 lo=2048 hi=2097152 mid kb steps=0
    shift 2
    $runner $hi
    [ $STATUS -eq 0 ] || { fail "$name: does not play even with $hi KB ($STATUS)"; return; }
    while [ $((hi - lo)) -gt 64 ]; do
        mid=$(((lo + hi) / 2))
        $runner $mid
        if [ $STATUS -eq 0 ]; then hi=$mid; else lo=$mid; fi
    done
    kb=$hi
    while $runner $kb && [ $STATUS -eq 0 ]; do
        steps=$((steps + 1))
        [ $steps -lt 64 ] || { fail "$name: still plays 512 KB below the lowest limit found"; return; }
        kb=$((kb - 8))
    done
    case " $* " in
        *" $STATUS "*) ok "$name: plays with $((kb + 8)) KB, with $kb KB exit $STATUS: $(head -n1 out.txt)$(head -n1 err.txt)" ;;
        *) fail "$name: with $kb KB exit $STATUS, want one of $*: $(cat out.txt err.txt)" ;;
    esac
    # 203 is the intro's run-time error (its report on standard output) or, when the recorder's
    # own buffers are what cannot be had, the recorder's one line.
    if [ $STATUS -eq 203 ] && [ "$(cat err.txt)" != "lumivane-capture: out of memory" ]; then
        [ "$(wc -l <out.txt)" -eq 1 ] && grep -Eqx $'Runtime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' out.txt ||
            fail "$name: standard output '$(cat -A out.txt)'"
    fi
}

capture_limited() {
    ( ulimit -v "$1"; exec "$build/lumivane-capture" --esc-after 1 "$work/run.raw" ) >out.txt 2>err.txt
    STATUS=$?
}

# The window is not scanned: its libraries need memory after the frame buffers are had, and
# under a limit just too low for them they crash inside SDL_CreateRenderer (Mesa's software
# OpenGL) or SDL_RenderCopy (SDL's own renderer) before the intro's code could report anything.
# Both programs obtain the frame buffers through the same host blocks.
if grep -q '^LUMIVANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "skipped: memory short (a sanitized build reserves terabytes of address space)"
else
    scan_memory "lumivane-capture with memory short" capture_limited 203
fi

echo "$tried ways out tried, $failures failures"
[ $failures -eq 0 ]
