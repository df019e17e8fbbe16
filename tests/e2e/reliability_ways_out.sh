#!/usr/bin/env bash
# Every way out of the built intro as a user meets it: Esc, keys typed ahead, extended keys,
# Ctrl-Break in the window, SIGINT and Ctrl-C at the terminal, the window closed, SIGTERM,
# memory too short for the frame buffers, and no display. Each ends with its exit code and its
# lines where they belong, and leaves the terminal as it was. (The frames each key shows are
# counted through lumivane-capture in capture_raw.sh; here the window's own ways are tried.)
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .
failures=0
tried=0
# Key presses, a signal or a close that arrive as the window appears are held until the first
# main-loop frame, so the fly-in's 38 frames at 70 a second (over half a second) pass first.
# Finding the window takes a little of that; a way out that acted at once would take none.
min_fly_in_ms=250

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { tried=$((tried + 1)); echo "ok: $*"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_window: starts the intro with no terminal (its lines go to standard error) and waits
# for its window. Sets PID and WINDOW; fails if the program ends first or no window appears
# within 10 seconds.
start_window() {
    setsid "$build/lumivane" >out.txt 2>err.txt &
    PID=$!
    WINDOW=""
    for _ in $(seq 500); do
        WINDOW=$(xdotool search --onlyvisible --name '^Lumivane$' 2>/dev/null | head -n1)
        [ -n "$WINDOW" ] && return 0
        kill -0 $PID 2>/dev/null || return 1
        sleep 0.02
    done
    kill $PID 2>/dev/null
    return 1
}

# end_window [SECONDS]: waits for the intro to end (killing it after SECONDS, default 10) and
# sets STATUS, and ELAPSED_MS since START_MS.
end_window() {
    for _ in $(seq $((${1:-10} * 50))); do
        kill -0 $PID 2>/dev/null || break
        sleep 0.02
    done
    ELAPSED_MS=$(($(now_ms) - ${START_MS:-0}))
    kill $PID 2>/dev/null
    wait $PID 2>/dev/null
    STATUS=$?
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

check_after_fly_in() {
    [ "$ELAPSED_MS" -ge $min_fly_in_ms ] ||
        fail "$1: ended $ELAPSED_MS ms after it, before the fly-in could have been shown"
}

# at_once NAME ACTION...: starts the intro and, the moment its window appears, does ACTION.
at_once() {
    local name=$1
    shift
    if ! start_window; then
        fail "$name: no window: $(cat err.txt)"
        return 1
    fi
    START_MS=$(now_ms)
    "$@"
    end_window
}

press() { xdotool key --window "$WINDOW" "$@"; }

name="Esc as the window appears"
at_once "$name" press Escape && { check_sign_off "$name"; check_after_fly_in "$name"; ok "$name: $ELAPSED_MS ms"; }

name="keys typed ahead of Esc"
at_once "$name" press a b 1 space Return Tab BackSpace ctrl+a Escape &&
    { check_sign_off "$name"; check_after_fly_in "$name"; ok "$name: $ELAPSED_MS ms"; }

# keys_change_nothing NAME KEYS...: after these keys the intro still runs; Esc then ends it.
keys_change_nothing() {
    local name=$1
    shift
    start_window || { fail "$name: no window"; return; }
    press "$@"
    sleep 1
    still_running || fail "$name: the keys ended the intro"
    press Escape
    end_window
    check_sign_off "$name"
    ok "$name"
}
keys_change_nothing "ordinary keys" a Z 7 space Return Tab BackSpace ctrl+a shift+x
keys_change_nothing "extended keys" F1 Up Down Left Right Home End Prior Next Insert Delete F12 alt+x

name="Ctrl-Break typed in the window"
at_once "$name" press ctrl+Pause && { check_break "$name"; check_after_fly_in "$name"; ok "$name: $ELAPSED_MS ms"; }

name="SIGINT as the window appears"
interrupt() { kill -INT $PID; }
at_once "$name" interrupt && { check_break "$name"; check_after_fly_in "$name"; ok "$name: $ELAPSED_MS ms"; }

name="the window closed as it appears"
close() { close_window "$WINDOW"; }
at_once "$name" close && { check_sign_off "$name"; check_after_fly_in "$name"; ok "$name: $ELAPSED_MS ms"; }

name="the window closed in the main loop"
start_window && { sleep 1; close_window "$WINDOW"; end_window; check_sign_off "$name"; ok "$name"; } ||
    fail "$name: no window"

# Another client destroying the window, or the X server dropping the connection, is the display
# lost: the intro ends at once with exit code 1, not a signal, and writes nothing on stdout.
for how in windowclose windowkill; do
    name="xdotool $how"
    start_window || { fail "$name: no window"; continue; }
    sleep 0.5
    xdotool $how "$WINDOW"
    end_window 5
    [ $STATUS -eq 1 ] || fail "$name: exit code $STATUS, want 1"
    [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    ok "$name -> $STATUS"
done

# under_terminal: runs the intro under a terminal of its own (script), with the terminal's
# settings written before and after, the intro's pid in pid.txt and its exit code in status.txt.
# What is written to keys.fifo is typed at the terminal.
cat >term_run.sh <<'EOF'
stty -a >stty.before
sh -c 'echo $$ >pid.txt; exec "$0"' "$1"
echo $? >status.txt
stty -a >stty.after
EOF
under_terminal() {
    rm -f pid.txt status.txt stty.before stty.after keys.fifo
    mkfifo keys.fifo
    script -qefc "sh term_run.sh $(printf '%q' "$build/lumivane")" typescript.txt <keys.fifo >/dev/null 2>&1 &
    SCRIPT_PID=$!
    exec 3>keys.fifo
    for _ in $(seq 500); do
        WINDOW=$(xdotool search --onlyvisible --name '^Lumivane$' 2>/dev/null | head -n1)
        [ -n "$WINDOW" ] && [ -s pid.txt ] && break
        sleep 0.02
    done
    PID=$(cat pid.txt 2>/dev/null)
}
end_terminal() {
    for _ in $(seq 500); do kill -0 "$SCRIPT_PID" 2>/dev/null || break; sleep 0.02; done
    exec 3>&-
    kill "$SCRIPT_PID" 2>/dev/null
    wait "$SCRIPT_PID" 2>/dev/null
    STATUS=$(cat status.txt 2>/dev/null || echo none)
}

name="Ctrl-C typed at the terminal"
under_terminal
printf '\003' >&3
end_terminal
[ "$STATUS" = 255 ] || fail "$name: exit code $STATUS, want 255"
tr -d '\r' <typescript.txt | grep -q '\^C' || fail "$name: no ^C on the terminal"
ok "$name"

name="SIGTERM under a terminal"
under_terminal
sleep 0.5
if [ -n "$PID" ]; then kill -TERM "$PID"; else fail "$name: no pid"; fi
end_terminal
[ "$STATUS" = 143 ] || fail "$name: exit status $STATUS, want 143 (ended by SIGTERM)"
[ -s stty.before ] && cmp -s stty.before stty.after ||
    fail "$name: the terminal was changed: $(diff stty.before stty.after 2>&1)"
ok "$name: the terminal is left as it was"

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
