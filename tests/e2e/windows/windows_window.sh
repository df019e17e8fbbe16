#!/usr/bin/env bash
# The real lumivane.exe under Wine on Xvfb: its first size is 4:3 and fits the screen; held at
# frame 100, its window made wide, then tall, then full screen by F11 and by Alt+Enter and back
# shows that frame of the Linux run pixel for pixel, letterboxed at 4:3, sampled at the centre
# of every source pixel; let go, it presents 70 frames a second by the clock, counted over 5 s
# from outside.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
. "$src/tests/lib/wine.sh"
start_xvfb
enter_scratch_folder
start_wine
cp "$build/lumivane.dat" .

frame=100
"$build/lumivane-capture" --esc-after $frame --frame $frame --scale 1 want.png 2>/dev/null ||
    { echo "FAIL: lumivane-capture could not write frame $frame"; exit 1; }

# Size of a file in bytes, 0 while it is not there.
size_of() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

LUMIVANE_PRESENT_STOP_AT=$frame LUMIVANE_PRESENT_LOG=present.log \
    wine "$windows/lumivane.exe" >out.txt 2>err.txt &
pid=$!
id=$(wait_for_window Lumivane 60) || { echo "FAIL: no window named Lumivane"; kill $pid; exit 1; }
for _ in $(seq 600); do
    [ "$(size_of present.log)" -ge $((8 * frame)) ] && break
    sleep 0.05
done
[ "$(size_of present.log)" -eq $((8 * frame)) ] ||
    fail "held at frame $frame, the log has $(($(size_of present.log) / 8)) frames"

# The first size: 4:3, a whole step of 320 x 240, and the window fits the 1280 x 1024 screen.
first=$(xdotool getwindowgeometry "$id" | awk '/Geometry/ { print $2 }')
awk -F x '{ exit !($1 * 3 == $2 * 4 && $1 % 320 == 0 && $1 >= 320 && $1 < 1280 && $2 < 1024) }' <<<"$first" ||
    fail "the first size is $first"
echo "ok: first size $first"

# shows WIDTH HEIGHT WHAT: waits until the window's client area is WIDTH x HEIGHT and a
# screenshot of it, sampled at the centres of the source pixels in the 4:3 area, is frame
# $frame; says how many of the 64000 samples differ.
shows() {
    local width=$1 height=$2 what=$3 x y w h found differ=64000 deadline=$((SECONDS + 20))
    local png="shot-${width}x$height.png"
    # The area as the window works it out: the largest 4:3 one, centred.
    if [ $((width * 3)) -gt $((height * 4)) ]; then
        h=$height w=$((height * 4 / 3))
    else
        w=$width h=$((width * 3 / 4))
    fi
    x=$(((width - w) / 2)) y=$(((height - h) / 2))
    while [ $SECONDS -lt $deadline ]; do
        # Wine may give the window a new X window when its style changes (full screen).
        found=$(wait_for_window Lumivane 1) && id=$found
        if import -window "$id" "$png" 2>/dev/null &&
            [ "$(identify -format '%wx%h' "$png")" = "${width}x$height" ]; then
            # -sample takes the pixel at the middle of each block.
            convert "$png" -crop "${w}x$h+$x+$y" +repage -sample '320x200!' got.png
            differ=$(compare -metric AE want.png got.png null: 2>&1)
            [ "$differ" = 0 ] && break
        fi
        sleep 0.2
    done
    if [ "$differ" = 0 ]; then
        echo "ok: $what, ${width}x$height: frame $frame, 64000 of 64000 source pixels"
    else
        fail "$what, ${width}x$height: $differ of 64000 source pixels differ from frame $frame"
        cp "$png" "$build/windows-$png"
    fi
}
xdotool windowsize "$id" 1000 500
shows 1000 500 "a wide window"
xdotool windowsize "$id" 480 900
shows 480 900 "a tall window"
cp shot-1000x500.png "$build/windows-letterbox.png" 2>/dev/null
# The full screen and back, by F11 and by Alt+Enter.
xdotool key --window "$id" F11 2>/dev/null
shows 1280 1024 "F11"
xdotool key --window "$id" F11 2>/dev/null
shows 480 900 "F11 again"
xdotool key --window "$id" alt+Return 2>/dev/null
shows 1280 1024 "Alt+Enter"
xdotool key --window "$id" alt+Return 2>/dev/null
shows 480 900 "Alt+Enter again"

# Let go with a space, it plays on; presented frames counted over 5 s by the clock outside.
xdotool key --window "$id" space 2>/dev/null
sleep 1
before=$(size_of present.log) start=$(date +%s%N)
sleep 5
after=$(size_of present.log) end=$(date +%s%N)
rate=$(awk -v f=$(((after - before) / 8)) -v ns=$((end - start)) 'BEGIN { printf "%.1f", f * 1e9 / ns }')
awk -v r="$rate" 'BEGIN { exit !(r >= 67 && r <= 73) }' || fail "$rate frames a second, want 70 +- 3"
echo "ok: $rate frames a second over $(((end - start) / 1000000)) ms"

xdotool key --window "$id" Escape 2>/dev/null
end_program $pid 30
status=$?
[ $status -eq 0 ] || fail "Esc: exit code $status"
[ $failures -eq 0 ]
