# Sourced by end-to-end tests that need a real X display: starts a private Xvfb at 1280 x 1024
# and points DISPLAY at it; it is stopped when the test's shell exits, and the test's scratch
# folders are removed with it. Also the test's count of failures, and fail, which reports one.
failures=${failures:-0}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    # -noreset: by default the server resets when its last client leaves, and refuses the next
    # program that connects during the reset.
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -ac -nolisten tcp -noreset >"$fdfile" 2>/dev/null &
    XVFB_PID=$!
    trap end_test EXIT
    # The server writes its display number once it takes connections; on a busy machine that
    # can take a while.
    for _ in $(seq 600); do
        [ -s "$fdfile" ] && break
        kill -0 $XVFB_PID 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$fdfile" ]; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    DISPLAY=:$(head -n1 "$fdfile")
    export DISPLAY
    rm -f "$fdfile"
}

# Folders the test made, removed with the display when the test's shell exits.
SCRATCH_FOLDERS=()
end_test() {
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    rm -rf "${SCRATCH_FOLDERS[@]}"
}

# Makes a scratch folder an ordinary user may read and enter, removed at exit, and goes there;
# its path is in $work.
enter_scratch_folder() {
    work=$(mktemp -d)
    chmod 755 "$work"
    SCRATCH_FOLDERS+=("$work")
    cd "$work" || exit 1
}

# Waits up to $2 seconds (default 30) for a window named $1 and prints its id.
wait_for_window() {
    local id deadline=$((SECONDS + ${2:-30}))
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# wait_for_intro PID [SECONDS] [unfocused]: waits until the window of the intro running as PID is
# mapped, has the keyboard focus and shows the intro's first frame (the blue picture, not the
# black of a window just opened), and prints the window's id. Fails as soon as the program ends,
# or after SECONDS (default 30). What a test does then reaches a program that is playing.
# With "unfocused" the window is not given the focus: it must take the keyboard itself.
wait_for_intro() {
    local pid=$1 deadline=$((SECONDS + ${2:-30})) focus=${3:-focused} id="" blue
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$pid" 2>/dev/null || return 1
        [ -n "$id" ] || id=$(xdotool search --onlyvisible --name '^Lumivane$' 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            [ "$focus" = unfocused ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] ||
                xdotool windowfocus "$id" 2>/dev/null
            blue=$(import -window "$id" -resize '16x16!' -format '%[fx:mean.b]' info: 2>/dev/null)
            if { [ "$focus" = unfocused ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; } &&
                awk -v b="${blue:-0}" 'BEGIN { exit !(b > 0.05) }'; then
                echo "$id"
                return 0
            fi
        fi
        sleep 0.05
    done
    return 1
}

# end_program PID [SECONDS]: waits for PID to end, up to SECONDS (default 20), then kills it;
# returns its exit status.
end_program() {
    local pid=$1 deadline=$((SECONDS + ${2:-20}))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.02
    done
    kill "$pid" 2>/dev/null
    wait "$pid"
}

# escape_intro PID NAME: waits for the intro of PID to show, types Esc into its window and waits
# for the program to end; returns its exit status. One that never shows fails NAME (through the
# test's fail) and is ended.
escape_intro() {
    local id
    if id=$(wait_for_intro "$1"); then
        xdotool key --window "$id" Escape
    else
        fail "$2: the intro did not show"
    fi
    end_program "$1"
}

# Runs a command as an ordinary user when we are root, so that file permissions count.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}

# Asks window $1 to close as a window manager does when its close button is clicked: a
# WM_DELETE_WINDOW message, sent by the build's close-window (Xvfb runs no window manager and
# xdotool has no such command). Needs $build, the build folder.
close_window() {
    "$build/test-tools/close-window" "$1"
}
