#!/usr/bin/env bash
# The intro in a real window under Xvfb: it opens "Lumivane" showing the picture, Esc typed
# with xdotool ends it with exit code 0, and the three sign-off lines reach the terminal (or
# standard error where there is none), never standard output.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run_and_escape COMMAND...: starts the intro, takes a screenshot, types Esc, returns its status.
run_and_escape() {
    "$@" &
    local pid=$! id
    if id=$(wait_for_window Lumivane 10); then
        sleep 1
        import -window root shot.png 2>/dev/null
        xdotool key --window "$id" Escape
    else
        fail "no window named Lumivane appeared"
    fi
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill $pid 2>/dev/null
    wait $pid
}

# Without a controlling terminal the lines go to standard error.
run_and_escape setsid "$build/lumivane" >out.txt 2>err.txt
status=$?
[ $status -eq 0 ] || fail "exit code $status"
[ ! -s out.txt ] || fail "standard output was '$(cat out.txt)'"
lengths=$(tr -d '\r' <err.txt | awk '{ print length($0) }' | paste -sd' ')
[ "$lengths" = "47 45 21" ] || fail "sign-off lines of lengths '$lengths': $(cat err.txt)"
tr -d '\r' <err.txt | LC_ALL=C grep -q '[^ -~]' && fail "sign-off lines not printable ASCII"

# The screenshot shows the picture: a blue, mostly lit window, 1280 x 960 in the screen.
if [ -f shot.png ]; then
    cp shot.png "$build/window-screenshot.png"
    blue=$(convert shot.png -crop 1280x960+0+0 -format '%[fx:mean.b]' info:)
    red=$(convert shot.png -crop 1280x960+0+0 -format '%[fx:mean.r]' info:)
    awk -v b="$blue" -v r="$red" 'BEGIN { exit !(b > 0.15 && b > 2 * r) }' ||
        fail "the screenshot does not show the picture (mean blue $blue, red $red)"
    echo "ok: screenshot mean blue $blue, red $red (kept as $build/window-screenshot.png)"
fi

# With a terminal the lines land on it.
run_and_escape script -qefc "$build/lumivane" typescript.txt >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "under a terminal: exit code $status"
for line in 1 2 3; do
    expected=$(tr -d '\r' <err.txt | sed -n "${line}p")
    tr -d '\r' <typescript.txt | grep -qxF "$expected" || fail "line $line not on the terminal"
done

[ $failures -eq 0 ] && echo "ok: window, Esc, exit 0, sign-off lines"
[ $failures -eq 0 ]
