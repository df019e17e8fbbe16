#!/usr/bin/env bash
# lumivane-capture to .mp4 through ffmpeg: every shown frame at 70 frames a second, 4:3 at the
# scale asked for (1280 x 960 unless told), with the colours of the .raw frames.
set -u
. "$1/tests/tools/capture_lib.sh"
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

# The colours survive the encoding: the middle of the last frame's banner block against the
# .raw frame, within what the video's compression may change.
"$tool" --esc-after 30 --scale 1 run.mp4 2>/dev/null && "$tool" --esc-after 30 run.raw 2>/dev/null ||
    fail "scale 1 recordings"
ffmpeg -v error -y -i run.mp4 -vf "select=eq(n\,67)" -frames:v 1 -f rawvideo -pix_fmt rgb24 last.rgb
pixel=$((100 * 320 + 160))
video=$(od -An -tu1 -j $((3 * pixel)) -N 3 last.rgb)
index=$(od -An -tu1 -j $((67 * 64768 + pixel)) -N 1 run.raw)
dac=$(od -An -tu1 -j $((67 * 64768 + 64000 + 3 * index)) -N 3 run.raw)
read -r vr vg vb <<<"$video"
read -r dr dg db <<<"$dac"
close() { local a=$1 b=$(( ($2 << 2) | ($2 >> 4) )); [ $((a > b ? a - b : b - a)) -le 24 ]; }
close "$vr" "$dr" && close "$vg" "$dg" && close "$vb" "$db" ||
    fail "pixel at the centre is ($video) in the video, DAC ($dac)"
echo "ok: colours of the centre pixel ($video) against the DAC ($dac)"
finish
