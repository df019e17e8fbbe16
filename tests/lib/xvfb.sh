# Sourced by end-to-end tests that need a real X display: starts a private Xvfb at 1280 x 1024
# and points DISPLAY at it; it is stopped when the test's shell exits, and the test's scratch
# folders are removed with it.
start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    # -noreset: by default the server resets when its last client leaves, and refuses the next
    # program that connects during the reset.
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -ac -nolisten tcp -noreset >"$fdfile" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    DISPLAY=:$(head -n1 "$fdfile")
    export DISPLAY
    rm -f "$fdfile"
    trap end_test EXIT
}

# Folders the test made, removed with the display when the test's shell exits.
SCRATCH_FOLDERS=()
end_test() {
    kill $XVFB_PID 2>/dev/null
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

# Waits up to $2 seconds (default 10) for a window named $1 and prints its id.
wait_for_window() {
    local id
    for _ in $(seq $((${2:-10} * 10))); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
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
