#!/usr/bin/env bash
# The intro in a real window under Xvfb: it opens "Lumivane" showing the picture, Esc typed
# with xdotool ends it with exit code 0, and the three sign-off lines reach the terminal (or
# standard error where there is none), never standard output. The picture keeps the monitor's
# 4:3 shape, centred with black bars, in a window of another shape, both ways it can be shown:
# scaled on the CPU into the window's pixels (the way under Xvfb) and through SDL's renderer.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
cp "$build/lumivane.dat" .

# run_and_escape COMMAND...: starts the intro, waits until it shows, takes a screenshot, types
# Esc, returns its status.
run_and_escape() {
    "$@" &
    local pid=$! id
    if id=$(wait_for_intro $pid); then
        import -window root shot.png 2>/dev/null
        xdotool key --window "$id" Escape
    else
        fail "the intro did not show in a window named Lumivane"
    fi
    end_program $pid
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

# letterbox WAY: the window made 1000 x 500 shows the picture 667 x 500 in its middle (4:3 of
# the height), black bars left and right. WAY is the SDL_FRAMEBUFFER_ACCELERATION setting: 0 the
# window's pixels, 1 the renderer.
letterbox() {
    local way=$1 pid id inside left right edges deadline
    SDL_FRAMEBUFFER_ACCELERATION=$way setsid "$build/lumivane" >/dev/null 2>&1 &
    pid=$!
    if ! id=$(wait_for_intro $pid); then
        fail "letterbox, way $way: the intro did not show"
        end_program $pid
        return
    fi
    xdotool windowsize "$id" 1000 500
    mean() { convert "letterbox-$way.png" -crop "$1" +repage -format '%[fx:mean]' info: 2>/dev/null; }
    # Until the window has its new size and a frame has been drawn at it.
    deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        import -window "$id" "letterbox-$way.png" 2>/dev/null
        inside=$(mean 600x460+200+20)
        left=$(mean 160x500+0+0)
        right=$(mean 160x500+840+0)
        awk -v i="${inside:-0}" -v l="${left:-1}" -v r="${right:-1}" 'BEGIN { exit !(i > 0.1 && l == 0 && r == 0) }' &&
            break
        sleep 0.1
    done
    xdotool key --window "$id" Escape
    end_program $pid
    awk -v i="${inside:-0}" -v l="${left:-1}" -v r="${right:-1}" 'BEGIN { exit !(i > 0.1 && l == 0 && r == 0) }' ||
        fail "letterbox, way $way: picture $inside, bars $left and $right (want lit, 0, 0)"
    # The picture's edges: the first and last columns with anything lit.
    edges=$(convert "letterbox-$way.png" -scale '1000x1!' -threshold 0 txt:- |
        awk -F'[,:]' '/white/ { if (first == "") first = $1; last = $1 } END { print first, last }')
    set -- $edges
    [ "${1:-0}" -ge 160 ] && [ "${1:-0}" -le 170 ] && [ "${2:-0}" -ge 828 ] && [ "${2:-0}" -le 840 ] ||
        fail "letterbox, way $way: the picture spans columns $edges, want about 166 to 833"
    echo "ok: letterbox, way $way: picture $inside, bars $left and $right, columns $edges"
}
letterbox 0
letterbox 1
cp letterbox-0.png "$build/window-letterbox.png" 2>/dev/null

# thin WAY: the window made 1 pixel wide, high or both (as a tiling window manager may make it)
# keeps playing, and shows the picture again once it is large again; Esc still ends it with the
# three lines. WAY as for letterbox.
thin() {
    local way=$1 pid id size lit="" status lengths before=$failures
    SDL_FRAMEBUFFER_ACCELERATION=$way setsid "$build/lumivane" >thin-out.txt 2>thin-err.txt &
    pid=$!
    if ! id=$(wait_for_intro $pid); then
        fail "thin window, way $way: the intro did not show"
        end_program $pid
        return
    fi
    for size in "1 1" "1 500" "500 1" "1 1" "800 600"; do
        xdotool windowsize "$id" $size
        # Long enough for a score of frames drawn at that size.
        sleep 0.4
        kill -0 $pid 2>/dev/null || { fail "thin window, way $way: ended at size $size"; break; }
    done
    for _ in $(seq 100); do
        kill -0 $pid 2>/dev/null || break
        import -window "$id" "thin-$way.png" 2>/dev/null
        lit=$(convert "thin-$way.png" -crop 600x400+100+100 +repage -format '%[fx:mean.b]' info: 2>/dev/null)
        awk -v b="${lit:-0}" 'BEGIN { exit !(b > 0.1) }' && break
        sleep 0.1
    done
    xdotool key --window "$id" Escape 2>/dev/null
    end_program $pid
    status=$?
    lengths=$(tr -d '\r' <thin-err.txt | awk '{ print length($0) }' | paste -sd' ')
    [ $status -eq 0 ] && [ "$lengths" = "47 45 21" ] ||
        fail "thin window, way $way: exit code $status, standard error '$(cat thin-err.txt)'"
    awk -v b="${lit:-0}" 'BEGIN { exit !(b > 0.1) }' ||
        fail "thin window, way $way: back at 800 x 600 the picture is not shown (mean blue $lit)"
    [ $failures -eq $before ] && echo "ok: thin window, way $way: 1 x 1, 1 x 500, 500 x 1 and back, exit $status, blue $lit"
}
thin 0
thin 1

# full_screen WAY: without a window manager (Xvfb runs none), F11 makes the window cover the
# screen with the picture centred in it, and Alt+Enter puts it back as it was; at each step the
# picture's top row lies where the window's place and size say, never where a picture drawn for
# another size would put it. WAY as for letterbox.
full_screen() {
    local way=$1 pid id step keys want geometry top before=$failures
    SDL_FRAMEBUFFER_ACCELERATION=$way setsid "$build/lumivane" >/dev/null 2>&1 &
    pid=$!
    if ! id=$(wait_for_intro $pid); then
        fail "full screen, way $way: the intro did not show"
        end_program $pid
        return
    fi
    # STEP KEY WANT: after KEY the window is at WANT (x,y width x height), the picture 1280 x 960
    # (the screen's and the window's width) centred in it.
    for step in "start - 0,32:1280x960" "F11 F11 0,0:1280x1024" "back alt+Return 0,32:1280x960"; do
        set -- $step
        [ "$2" = - ] || xdotool key --window "$id" "$2"
        want=$3
        for _ in $(seq 100); do
            geometry=$(xdotool getwindowgeometry --shell "$id" | awk -F= '/^[XYWH]/ { v[$1] = $2 } END { print v["X"] "," v["Y"] ":" v["WIDTH"] "x" v["HEIGHT"] }')
            [ "$geometry" = "$want" ] && break
            sleep 0.05
        done
        [ "$geometry" = "$want" ] || fail "full screen, way $way, $1: the window is at $geometry, want $want"
        # A few frames at the new size, then the first lit row of the screen.
        sleep 0.5
        import -window root "full-$way-$1.png" 2>/dev/null
        top=$(convert "full-$way-$1.png" -scale '1x1024!' -threshold 0 txt:- |
            awk -F'[,:]' '/white|FFFFFF/ { print $2; exit }')
        [ "${top:-x}" = 32 ] || fail "full screen, way $way, $1: the picture starts at row ${top:-none}, want 32"
    done
    xdotool key --window "$id" Escape
    end_program $pid || fail "full screen, way $way: exit code $?"
    [ $failures -eq $before ] && echo "ok: full screen, way $way: F11 covers the screen, Alt+Enter goes back"
}
full_screen 0
full_screen 1
cp full-0-F11.png "$build/window-full-screen.png" 2>/dev/null

# frame_shot WAY N FILE: a screenshot of exactly the Nth frame the window presents (the probe
# stops the program there), shown WAY.
frame_shot() {
    local pid id
    SDL_FRAMEBUFFER_ACCELERATION=$1 LD_PRELOAD="$build/bench/liblumivane-present-probe.so" \
        LUMIVANE_PRESENT_STOP_AT=$2 ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        setsid "$build/lumivane" >/dev/null 2>&1 &
    pid=$!
    # Until it has stopped itself: state T in /proc.
    for _ in $(seq 1500); do
        [ "$(sed 's/.*) //' /proc/$pid/stat 2>/dev/null | cut -d' ' -f1)" = T ] && break
        sleep 0.02
    done
    id=$(wait_for_window Lumivane) && import -window "$id" "$3" 2>/dev/null
    kill -CONT $pid
    [ -n "$id" ] && xdotool key --window "$id" Escape
    end_program $pid
}
# The same frame both ways: the CPU's scaling is the renderer's to within the rounding of its
# blending weights, on the blended edge pixels only.
frame_shot 1 100 renderer.png
frame_shot 0 100 pixels.png
peak=$(compare -metric PAE renderer.png pixels.png null: 2>&1 | sed 's/.*(\(.*\))/\1/')
share=$(convert renderer.png pixels.png -compose difference -composite -threshold 0 -format '%[fx:mean]' info: 2>/dev/null)
awk -v p="${peak:-1}" -v s="${share:-1}" 'BEGIN { exit !(p <= 3 / 255 && s <= 0.15) }' ||
    fail "frame 100 differs between the two ways: peak $peak, share of channels $share"
echo "ok: frame 100 both ways: peak difference $peak, share of channels differing $share"

[ $failures -eq 0 ] && echo "ok: window, Esc, exit 0, sign-off lines"
[ $failures -eq 0 ]
