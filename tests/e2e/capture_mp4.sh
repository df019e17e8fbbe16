#!/usr/bin/env bash
# lumivane-capture to .mp4 through ffmpeg: every shown frame one video frame, at 70 frames a
# second or as --fps says, 4:3 at the scale asked for (1280 x 960 unless told), with the
# pictures and colours of the frames.
set -u
. "$1/tests/lib/capture.sh"
command -v ffprobe >/dev/null || { echo "FAIL: ffprobe (Debian's ffmpeg) is needed"; exit 1; }

# probe FILE: width, height, frame rate and frame count of its video.
probe() {
    ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 "$1"
}

"$tool" --esc-after 2 run.mp4 2>err.txt || fail "default scale: $(cat err.txt)"
got=$(probe run.mp4)
[ "$got" = "1280,960,70/1,40" ] || fail "default scale: $got, want 1280,960,70/1,40"
echo "ok: default scale -> $got"

"$tool" --esc-after 30 --scale 2 run.mp4 2>err.txt || fail "scale 2: $(cat err.txt)"
got=$(probe run.mp4)
[ "$got" = "640,480,70/1,68" ] || fail "scale 2: $got, want 640,480,70/1,68"
echo "ok: scale 2 -> $got"

# --fps 60: the same frames, every one, at 60 a second (a 60 Hz screen's pace).
"$tool" --esc-after 30 --scale 1 --fps 60 run60.mp4 2>err.txt || fail "--fps 60: $(cat err.txt)"
got=$(probe run60.mp4)
[ "$got" = "320,200,60/1,68" ] || fail "--fps 60: $got, want 320,200,60/1,68"
echo "ok: --fps 60 -> $got"

# The pictures and colours survive the encoding: the video's last frame against the PNG of the
# same frame (checked against the .raw frames elsewhere), as a peak signal-to-noise ratio. The
# wrong frame or wrong colours give about 10 dB; H.264 at this quality about 30.
"$tool" --esc-after 30 --scale 2 last.png 2>/dev/null || fail "the PNG of the last frame"
psnr=$(ffmpeg -hide_banner -i run.mp4 -i last.png -lavfi \
    "[0:v]select=eq(n\,67),format=rgb24[video];[1:v]format=rgb24[picture];[video][picture]psnr" \
    -f null - 2>&1 | sed -n 's/.*PSNR.* average:\([0-9.]*\).*/\1/p')
if [ -n "$psnr" ] && awk -v p="$psnr" 'BEGIN { exit !(p > 25) }'; then
    echo "ok: the last frame matches its PNG, PSNR $psnr dB"
else
    fail "the last frame against its PNG: PSNR '$psnr' dB, want more than 25"
fi
finish
