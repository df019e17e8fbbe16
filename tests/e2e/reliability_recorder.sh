#!/usr/bin/env bash
# lumivane-capture against everything around it, as a user starts it: every kind of OUTPUT (a
# new file, one it replaces, a link, a FIFO read to the end or left, a device, a full disk, a
# read-only place, a folder it may not write, a file-size limit), standard input, output and
# error closed, full or a pipe nobody reads, Ctrl-C, SIGTERM and SIGHUP, memory short, and 50
# recordings at once. Each case checks the exit code, the one line on standard error and the
# bytes at OUTPUT: a complete recording, or the OUTPUT that was there before, or nothing.
# (Every kind of bad picture file is tried by reliability_pictures.sh.)
set -u
# Full and read-only file systems are small tmpfs mounts in a mount namespace of this script's
# own, so that they go away with it whatever happens.
if [ "$(id -u)" = 0 ] && [ -z "${RECORDER_OWN_MOUNTS:-}" ] &&
    unshare -m --propagation private true 2>/dev/null; then
    RECORDER_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
. "$1/tests/lib/capture.sh"
. "$1/tests/lib/xvfb.sh"  # for as_user
mounts=0
[ -n "${RECORDER_OWN_MOUNTS:-}" ] && mounts=1
sanitized=0
grep -q '^LUMIVANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && sanitized=1

# Every process a case starts beside the recorder, ended when the script ends.
helpers=()
cleanup() {
    for pid in "${helpers[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    wait 2>/dev/null
    cd / && umount "$work"/*/mnt 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

formats="raw gif png mp4"
cases=0
ok() { echo "ok: $name${1:+: $1}"; }
skip() { echo "skipped: $1"; }

# begin NAME: a fresh folder holding the picture, for one case.
begin() {
    name=$1
    cases=$((cases + 1))
    cd "$work" && mkdir "c$cases" && cd "c$cases" && cp "$work/lumivane.dat" . || exit 1
}

# expect CODE MESSAGE COMMAND...: runs COMMAND with standard output in out.txt and standard error
# in err.txt. The exit code must be CODE; standard error the one line "lumivane-capture:
# MESSAGE" (MESSAGE an extended regular expression), after the intro's sign-off lines when it
# got as far as them (a .png is written after the run), or with MESSAGE "" the sign-off lines.
expect() {
    local code=$1 message=$2 status
    shift 2
    "$@" >out.txt 2>err.txt
    status=$?
    [ "$status" -eq "$code" ] || fail "$name: exit code $status, want $code: $(cat err.txt)"
    check_errors "$message" err.txt
}

# check_errors MESSAGE FILE: FILE, standard error, as expect wants it.
check_errors() {
    if [ -z "$1" ]; then
        cmp -s "$2" "$work/sign-off.txt" ||
            fail "$name: standard error '$(cat "$2")', want the sign-off lines"
    elif cmp -s <(head -n3 "$2") "$work/sign-off.txt"; then
        [ "$(wc -l <"$2")" -eq 4 ] && tail -n1 "$2" | grep -Eqx "lumivane-capture: $1" ||
            fail "$name: standard error '$(cat "$2")', want 'lumivane-capture: $1' last"
    else
        [ "$(wc -l <"$2")" -eq 1 ] && grep -Eqx "lumivane-capture: $1" "$2" ||
            fail "$name: standard error '$(cat "$2")', want 'lumivane-capture: $1'"
    fi
}

# The reference run, the one most cases record (--esc-after 1, 39 frames), as .raw, and what a
# run that ends with Esc writes on standard error.
"$tool" --esc-after 1 "$work/ref.raw" 2>"$work/sign-off.txt" || fail "the reference run"
[ "$(wc -l <"$work/sign-off.txt")" -eq 3 ] || fail "the sign-off lines: $(cat "$work/sign-off.txt")"

# reference N: the path of a .raw of the first N shown frames, made once.
reference() {
    local path="$work/ref$1.raw"
    if [ ! -e "$path" ]; then
        if [ "$1" -ge 39 ]; then
            "$tool" --esc-after $(($1 - 38)) "$path" 2>/dev/null
        else
            head -c $(($1 * 64768)) "$work/ref.raw" >"$path"
        fi
    fi
    echo "$path"
}

# valid FILE [FRAMES]: FILE is the complete recording of the first FRAMES (39) shown frames, in
# its format at the default scale.
valid() {
    local file=$1 frames=${2:-39} raw got
    raw=$(reference "$frames")
    case $file in
        *.raw) cmp -s "$file" "$raw" || fail "$name: $file is not the recording ($(records "$file") records)" ;;
        *.gif) "$checks/capture-gif-check" "$file" "$raw" 2 || fail "$name: $file is not the recording" ;;
        *.png) "$checks/capture-png-check" "$file" "$raw" "$frames" 2 || fail "$name: $file is not the last frame" ;;
        *.mp4)
            got=$(ffprobe -v error -count_frames -select_streams v:0 \
                -show_entries stream=width,height,nb_read_frames -of csv=p=0 "$file")
            [ "$got" = "1280,960,$frames" ] || fail "$name: $file holds '$got', want 1280,960,$frames" ;;
    esac
}

# no_leftovers: nothing was left beside OUTPUT (the recorder's files beside it are hidden,
# .NAME.XXXXXX).
no_leftovers() {
    local left
    left=$(find . -maxdepth 2 -name '.*.??????' | head -n3)
    [ -z "$left" ] || fail "$name: left behind: $left"
}

# The message of a failed write in FORMAT: for an .mp4 into a file, which ffmpeg writes, its own
# last line ends it, whatever ffmpeg exited with.
write_error() {
    case $1 in
        mp4) echo "cannot write $2: (ffmpeg (failed with exit code 1|reported an error): .*)?$3" ;;
        *) echo "cannot write $2: $3" ;;
    esac
}

# --- OUTPUT of every kind ---

umask 027
for f in $formats; do
    begin "a new .$f: the whole recording, 0666 less the umask"
    expect 0 "" "$tool" --esc-after 1 run.$f
    valid run.$f
    [ "$(stat -c %a run.$f)" = 640 ] || fail "$name: mode $(stat -c %a run.$f), want 640"
    no_leftovers
    ok
done
umask 022

for f in $formats; do
    begin "an existing .$f: replaced by the whole recording, its mode kept"
    echo "an older recording" >run.$f && chmod 604 run.$f
    expect 0 "" "$tool" --esc-after 1 run.$f
    valid run.$f
    [ "$(stat -c %a run.$f)" = 604 ] || fail "$name: mode $(stat -c %a run.$f), want 604"
    no_leftovers
    ok
done

for f in $formats; do
    begin "an existing .$f when the intro stops with a run-time error: kept as it was"
    echo "a recording to keep" >keep.$f && cp keep.$f before
    rm lumivane.dat
    expect 2 "no keep.$f written: the intro stopped with run-time error 2" "$tool" keep.$f
    grep -Eqx $'Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' out.txt ||
        fail "$name: standard output '$(cat out.txt)'"
    cmp -s keep.$f before || fail "$name: keep.$f was changed"
    no_leftovers
    ok
done

begin "a link to a recording: the link stays, the file it names is replaced"
echo old >target.raw && ln -s target.raw link.raw
expect 0 "" "$tool" --esc-after 1 link.raw
[ -L link.raw ] && [ "$(readlink link.raw)" = target.raw ] || fail "$name: the link was replaced"
valid target.raw
no_leftovers
ok

begin "a dangling link: the file it names is made"
mkdir sub && ln -s sub/made.raw link.raw
expect 0 "" "$tool" --esc-after 1 link.raw
[ -L link.raw ] || fail "$name: the link was replaced"
valid sub/made.raw
no_leftovers
ok

begin "a folder as OUTPUT"
mkdir folder.raw
expect 2 "cannot write folder.raw: Is a directory" "$tool" folder.raw
ok

for f in $formats; do
    begin "a FIFO read to the end, .$f"
    mkfifo pipe.$f
    cat pipe.$f >got.$f &
    helpers+=($!)
    expect 0 "" "$tool" --esc-after 1 pipe.$f
    wait $!
    [ -p pipe.$f ] || fail "$name: the FIFO is gone"
    # Written through a pipe, an MP4 is fragmented; ffprobe reads it all the same.
    valid got.$f
    ok
done

for f in $formats; do
    begin "a FIFO whose reader leaves, .$f"
    mkfifo pipe.$f
    # More than the pipe holds is written (the PNG at scale 8), so the write must fail.
    true <pipe.$f &
    helpers+=($!)
    scale=
    [ $f = png ] && scale="--scale 8"
    expect 1 "$(write_error $f pipe.$f 'Broken pipe')" "$tool" --esc-after 30 $scale pipe.$f
    wait $!
    [ -p pipe.$f ] || fail "$name: the FIFO is gone"
    ok
done

for f in $formats; do
    begin "a link to /dev/null, .$f"
    ln -s /dev/null null.$f
    expect 0 "" "$tool" --esc-after 1 null.$f
    [ -c /dev/null ] && [ -L null.$f ] || fail "$name: /dev/null or the link was replaced"
    ok
done

# A reader that leaves once it has had a little: a write fails only after ffmpeg has written a
# part of an .mp4, which ffmpeg reports and still exits with 0.
for f in $formats; do
    begin "a link to /dev/stdout, a pipe whose reader leaves after 1000 bytes, .$f"
    ln -s /dev/stdout piped.$f
    # More than the pipe holds (the PNG at scale 8), so that a write comes after the reader left.
    scale=
    [ $f = png ] && scale="--scale 8"
    "$tool" --esc-after 30 $scale piped.$f 2>err.txt | head -c 1000 >got.$f
    status=${PIPESTATUS[0]}
    [ $status -eq 1 ] || fail "$name: exit code $status, want 1: $(cat err.txt)"
    check_errors "cannot write piped.$f: Broken pipe" err.txt
    [ -L piped.$f ] || fail "$name: the link was replaced"
    ok
done

# The way to record into a pipe: a link to /dev/stdout, whose own link reads pipe:[NNN].
for f in $formats; do
    begin "a link to /dev/stdout, a pipe, .$f"
    ln -s /dev/stdout piped.$f
    "$tool" --esc-after 1 piped.$f 2>err.txt | cat >got.$f
    status=${PIPESTATUS[0]}
    [ $status -eq 0 ] || fail "$name: exit code $status: $(cat err.txt)"
    check_errors "" err.txt
    valid got.$f
    [ -L piped.$f ] || fail "$name: the link was replaced"
    ok
done

# waiting PID: the recorder has its handler for Ctrl-C and is asleep, in a wait for a FIFO.
waiting() {
    local caught
    caught=$(sed -n 's/^SigCgt:\t//p' /proc/$1/status 2>/dev/null)
    [ -n "$caught" ] && [ $((0x$caught & 2)) -ne 0 ] &&
        [ "$(awk '{ print $3 }' /proc/$1/stat 2>/dev/null)" = S ]
}
# pending PID: a signal sent to it is not yet handled.
pending() { grep -Eq '^(SigPnd|ShdPnd):.*[1-9a-f]' /proc/$1/status 2>/dev/null; }

begin "a FIFO nobody opens, given up at Ctrl-C"
mkfifo pipe.raw
"$tool" pipe.raw >out.txt 2>err.txt &
pid=$!
helpers+=($pid)
# The recorder waits in open() for a reader, before anything is read.
for _ in $(seq 400); do waiting $pid && break; sleep 0.05; done
kill -INT $pid
wait $pid
status=$?
[ $status -eq 130 ] || fail "$name: exit code $status, want 130"
check_errors "stopped by SIGINT before pipe.raw was opened" err.txt
ok

# A disk that fills up: a small tmpfs with a file to keep and little room beside it.
for f in $formats; do
    begin "a full disk, .$f"
    if [ $mounts -eq 0 ]; then skip "$name (mounting a tmpfs needs root and unshare)"; continue; fi
    mkdir mnt && mount -t tmpfs -o size=256k tmpfs mnt || { fail "$name: no tmpfs"; continue; }
    echo "a recording to keep" >mnt/keep.$f && cp mnt/keep.$f before
    head -c $((240 * 1024)) /dev/zero >mnt/filler
    expect 1 "$(write_error $f mnt/keep.$f 'No space left on device')" "$tool" --esc-after 30 mnt/keep.$f
    cmp -s mnt/keep.$f before || fail "$name: keep.$f was changed"
    expect 1 "$(write_error $f mnt/new.$f 'No space left on device')" "$tool" --esc-after 30 mnt/new.$f
    [ ! -e mnt/new.$f ] || fail "$name: new.$f was left"
    [ "$(ls -A mnt | tr '\n' ' ')" = "filler keep.$f " ] || fail "$name: the disk holds $(ls -A mnt)"
    ok
done

# Room for the frames but not for the index that ffmpeg writes at the end, when it moves the
# frames along to put the index first: ffmpeg reports it and still exits with 0.
begin "a disk that fills while the index of an .mp4 is written"
if [ $mounts -eq 1 ] && mkdir mnt && mount -t tmpfs -o size=64k tmpfs mnt; then
    echo "a recording to keep" >mnt/keep.mp4 && cp mnt/keep.mp4 before
    expect 1 "$(write_error mp4 mnt/keep.mp4 'No space left on device')" "$tool" --esc-after 8 --scale 1 mnt/keep.mp4
    cmp -s mnt/keep.mp4 before && [ "$(ls -A mnt)" = keep.mp4 ] || fail "$name: the disk holds $(ls -A mnt)"
    ok
else
    skip "$name (mounting a tmpfs needs root and unshare)"
fi

begin "a read-only file system"
if [ $mounts -eq 1 ] && mkdir mnt && mount -t tmpfs -o size=64k tmpfs mnt; then
    echo "a recording to keep" >mnt/keep.gif && cp mnt/keep.gif before
    mount -o remount,ro mnt
    expect 2 "cannot write mnt/keep.gif: Read-only file system" "$tool" mnt/keep.gif
    expect 2 "cannot write mnt/new.mp4: Read-only file system" "$tool" mnt/new.mp4
    cmp -s mnt/keep.gif before && [ "$(ls -A mnt)" = keep.gif ] || fail "$name: the disk was changed"
    ok
else
    skip "$name (mounting a tmpfs needs root and unshare)"
fi

begin "a folder the user may not write"
mkdir locked && chmod 755 . && chmod 555 locked
expect 2 "cannot write locked/run.raw: Permission denied" as_user "$tool" locked/run.raw
[ -z "$(ls -A locked)" ] || fail "$name: locked holds $(ls -A locked)"
ok

begin "a file the user may not write, in a folder the user may"
chmod 777 . && echo "a recording to keep" >keep.png && chmod 444 keep.png && cp keep.png before
expect 2 "cannot write keep.png: Permission denied" as_user "$tool" keep.png
cmp -s keep.png before || fail "$name: keep.png was changed"
ok

# In a folder with the sticky bit only a file's owner may replace it, whoever may write it.
begin "another user's file the user may write, in a sticky folder"
if [ "$(id -u)" = 0 ]; then
    mkdir shared && chmod 1777 shared && chmod 755 .
    echo "a recording to keep" >shared/keep.gif && chmod 666 shared/keep.gif && cp shared/keep.gif before
    expect 2 "cannot write shared/keep.gif: Operation not permitted .*sticky.*" as_user "$tool" shared/keep.gif
    cmp -s shared/keep.gif before && [ "$(ls -A shared)" = keep.gif ] || fail "$name: shared holds $(ls -A shared)"
    ok
else
    skip "$name (needs root, to give the file to another user)"
fi

for f in $formats; do
    begin "a file-size limit, .$f"
    expect 1 "$(write_error $f run.$f 'File too large')" bash -c "ulimit -f 8; exec $tool --esc-after 30 run.$f"
    [ ! -e run.$f ] || fail "$name: run.$f was left"
    no_leftovers
    ok
done

begin "a file-size limit met while the index of an .mp4 is written"
echo "a recording to keep" >keep.mp4 && cp keep.mp4 before
expect 1 "$(write_error mp4 keep.mp4 'File too large')" bash -c "ulimit -f 20; exec $tool --esc-after 8 --scale 1 keep.mp4"
cmp -s keep.mp4 before || fail "$name: keep.mp4 was changed"
no_leftovers
ok

# --- Standard input, output and error ---

# streams NAME CODE MESSAGE REDIRECTIONS: the recorder with its standard streams redirected so,
# recording run.raw (or run.mp4); MESSAGE as for expect, "-" for standard error not seen.
streams() {
    local code=$2 message=$3 redirections=$4 f status
    for f in raw mp4; do
        begin "$1, .$f"
        eval "\"\$tool\" --esc-after 1 run.$f $redirections"
        status=$?
        [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
        [ "$message" = - ] || check_errors "$message" err.txt
        if [ "$code" -eq 0 ]; then valid run.$f; else [ ! -e run.$f ] || fail "$name: run.$f was left"; fi
        # Nothing meant for a standard stream landed in a file of the recorder's.
        ! grep -rlaq -e 'Runtime error' -e 'Lumivane team' --exclude=err.txt . ||
            fail "$name: $(grep -rla -e 'Runtime error' -e 'Lumivane team' --exclude=err.txt .) holds what was meant for standard output or error"
        no_leftovers
        ok
    done
}
streams "standard input closed" 0 "" "<&- 2>err.txt"
streams "standard output closed" 0 "" ">&- 2>err.txt"
streams "standard error closed" 0 - "2>&-"
streams "all three closed" 0 - "<&- >&- 2>&-"
streams "standard output and error full" 0 - ">/dev/full 2>/dev/full"
# (exec 9<>fifo; cmd >fifo 9<&-): the only reader is closed before the recorder starts.
mkfifo "$work/gone"
streams "standard output a pipe nobody reads" 0 "" '9<>"$work/gone" >"$work/gone" 9<&- 2>err.txt'
streams "standard error a pipe nobody reads" 0 - '9<>"$work/gone" 2>"$work/gone" 9<&-'

for f in raw mp4; do
    begin "no picture, standard output closed, .$f"
    rm lumivane.dat
    "$tool" run.$f >&- 2>err.txt
    status=$?
    [ $status -eq 2 ] || fail "$name: exit code $status, want 2"
    check_errors "no run.$f written: the intro stopped with run-time error 2" err.txt
    [ ! -e run.$f ] || fail "$name: run.$f was left"
    ! grep -rlaq 'Runtime error' . || fail "$name: the report landed in $(grep -rla 'Runtime error' .)"
    ok
done

begin "no picture, standard output a pipe whose reader left"
rm lumivane.dat && mkfifo gone
(exec 9<>gone; exec "$tool" run.gif >gone 9<&- 2>err.txt)
status=$?
[ $status -eq 2 ] || fail "$name: exit code $status, want 2 (141 is death by SIGPIPE)"
check_errors "no run.gif written: the intro stopped with run-time error 2" err.txt
ok

begin "--help into a full standard output"
expect 1 "cannot write the usage: No space left on device" bash -c "exec \"$tool\" --help >/dev/full"
"$tool" --help >&- 2>err.txt || fail "$name: --help with standard output closed: $(cat err.txt)"
ok

# --- Ctrl-C, SIGTERM, SIGHUP ---

# wait_under_way PID: until the recorder has had 50 ms of the processor, its recording under
# way (a .png is written only at the end, so the size of what it wrote would not tell).
wait_under_way() {
    for _ in $(seq 1000); do
        [ "$(awk '{ print $14 + $15 }' /proc/$1/stat 2>/dev/null || echo 0)" -ge 5 ] && break
        sleep 0.01
    done
}

# kept_frames SIGNAL FILE: the frames the recorder's line in FILE says it kept.
kept_frames() {
    tr -d '\r' <"$2" | sed -n "s/.*lumivane-capture: stopped by SIG$1 after \([0-9]*\) frames[,;] .*/\1/p"
}

# interrupt FORMAT SIGNAL TARGET: a long recording, stopped by SIGNAL once it is under way, sent
# to the recorder's process group as a terminal sends Ctrl-C, or to the recorder alone. The
# frames recorded so far are a complete recording, and no ffmpeg outlives the recorder.
interrupt() {
    local f=$1 signal=$2 target=$3 pid status kept number
    begin "$signal to the recorder's $target, .$f"
    setsid "$tool" --esc-after 100000 "$PWD/run.$f" >out.txt 2>err.txt &
    pid=$!
    helpers+=($pid)
    wait_under_way $pid
    # Held still while the signal is sent, so that the run stops soon after.
    kill -STOP $pid
    if [ "$target" = group ]; then kill -"$signal" -- -$pid; else kill -"$signal" $pid; fi
    kill -CONT $pid
    wait $pid
    status=$?
    number=$(kill -l "$signal")
    [ $status -eq $((128 + number)) ] || fail "$name: exit code $status, want $((128 + number))"
    kept=$(kept_frames "$signal" err.txt)
    if [ -z "$kept" ]; then
        fail "$name: standard error '$(cat err.txt)'"
    else
        check_errors "stopped by SIG$signal after $kept frames(, kept in .*run.$f|; .*run.png holds frame $kept)" err.txt
        valid run.$f "$kept"
    fi
    ! pgrep -f -- "$PWD" >/dev/null || fail "$name: a process still works on it: $(pgrep -af -- "$PWD")"
    no_leftovers
    ok "$kept frames kept"
}
interrupt raw INT group
interrupt gif TERM process
interrupt png HUP group
interrupt mp4 INT group
interrupt mp4 TERM process
interrupt mp4 HUP group

# A stop signal that comes before the recorder's handlers are in place, held pending meanwhile
# (here by the program that starts it, which blocks it, sends it and starts the recorder): taken
# as soon as they are, as a later one is.
for signal in INT TERM HUP; do
    begin "SIG$signal pending as the recorder starts"
    number=$(kill -l $signal)
    expect $((128 + number)) "stopped by SIG$signal after 1 frames, kept in run.raw" \
        perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new($ARGV[0])); kill $ARGV[0], $$;
                         shift; exec @ARGV or die' $number "$tool" --esc-after 100 run.raw
    valid run.raw 1
    ok
done

begin "Ctrl-C typed at a terminal, .mp4"
# The recorder runs in a terminal of its own (script); what is written to keys.fifo is typed
# there. The terminal sends SIGINT to its foreground process group, which ffmpeg is not in.
cat >term_run.sh <<'EOF'
sh -c 'echo $$ >pid.txt; exec "$0" --esc-after 100000 "$1"' "$1" "$2"
echo $? >status.txt
EOF
mkfifo keys.fifo
script -qefc "sh term_run.sh $(printf '%q' "$tool") $(printf '%q' "$PWD/run.mp4")" terminal.txt \
    <keys.fifo >/dev/null 2>&1 &
terminal=$!
helpers+=($terminal)
exec 3>keys.fifo
for _ in $(seq 500); do [ -s pid.txt ] && break; sleep 0.02; done
wait_under_way "$(cat pid.txt)"
printf '\003' >&3
for _ in $(seq 1500); do kill -0 $terminal 2>/dev/null || break; sleep 0.02; done
kill $terminal 2>/dev/null
wait $terminal
exec 3>&-
[ "$(cat status.txt 2>/dev/null)" = 130 ] || fail "$name: exit code $(cat status.txt 2>/dev/null), want 130"
kept=$(kept_frames INT terminal.txt)
if [ -n "$kept" ]; then valid run.mp4 "$kept"; else fail "$name: the terminal showed '$(tail -c 300 terminal.txt)'"; fi
! pgrep -f -- "$PWD" >/dev/null || fail "$name: a process still works on it: $(pgrep -af -- "$PWD")"
no_leftovers
ok "$kept frames kept"

begin "a second Ctrl-C while a FIFO's reader reads nothing"
mkfifo pipe.raw
exec 7<>pipe.raw
"$tool" --esc-after 100 pipe.raw >out.txt 2>err.txt &
pid=$!
helpers+=($pid)
# Asleep once the pipe is full; the second Ctrl-C only once the first has been handled.
for _ in $(seq 400); do waiting $pid && break; sleep 0.05; done
kill -INT $pid
for _ in $(seq 400); do ! pending $pid && waiting $pid && break; sleep 0.05; done
kill -0 $pid 2>/dev/null || fail "$name: the first Ctrl-C ended it while a frame was unwritten"
kill -INT $pid
wait $pid
status=$?
exec 7<&-
[ $status -eq 130 ] || fail "$name: exit code $status, want 130"
check_errors "stopped by a second SIGINT: pipe.raw is incomplete" err.txt
ok

# --- Memory short ---

# Under an address-space limit from the least the dynamic loader can start the recorder with
# (below that the loader's own one line and exit code 127, before any code of the recorder's) up
# to where it plays, in steps: every run records the whole run, or stops with "out of memory"
# (exit code 203) or the intro's run-time error 203 and leaves nothing; ffmpeg, which needs far
# more, fails as ffmpeg (exit code 1). Never an abort.
# limited KB FORMAT: one run under the limit; sets status.
limited() {
    rm -f run.$2 out.txt err.txt
    (ulimit -v "$1"; exec "$tool" --esc-after 5 run.$2) >out.txt 2>err.txt
    status=$?
}
# memory FORMAT STEP: the sweep.
memory() {
    local f=$1 step=$2 lo=1024 hi=65536 kb runs=0
    begin "memory short, .$f"
    # The least limit the loader starts it with, found by halving.
    while [ $((hi - lo)) -gt 16 ]; do
        kb=$(((lo + hi) / 2))
        limited $kb $f
        if [ $status -eq 127 ]; then lo=$kb; else hi=$kb; fi
    done
    for kb in $(seq $hi "$step" $((hi + 64 * step))); do
        limited "$kb" $f
        runs=$((runs + 1))
        case $status in
            0) [ "$(tail -n1 err.txt)" = "Lumivane team (C)2026" ] || fail "$name, $kb KB: $(cat err.txt)"
               valid run.$f 43
               break ;;
            203) [ "$(grep -c lumivane-capture err.txt)" -eq 1 ] &&
                     grep -Eqx 'lumivane-capture: (out of memory|no run.'$f' written: the intro stopped with run-time error 203)' err.txt ||
                     fail "$name, $kb KB: standard error '$(cat err.txt)'" ;;
            1) [ $f = mp4 ] && [ "$(wc -l <err.txt)" -eq 1 ] &&
                   grep -q '^lumivane-capture: cannot write run.mp4: ffmpeg' err.txt ||
                   fail "$name, $kb KB: exit code 1, $(cat err.txt)" ;;
            *) fail "$name, $kb KB: exit code $status, $(cat err.txt)" ;;
        esac
        [ $status -eq 0 ] || [ ! -e run.$f ] || fail "$name, $kb KB: run.$f was left"
        no_leftovers
    done
    [ $status -eq 0 ] || fail "$name: does not play with $kb KB"
    ok "from $hi KB in $runs steps of $step KB, plays with $kb KB"
}
if [ $sanitized -eq 1 ]; then
    skip "memory short (a sanitized build reserves terabytes of address space)"
else
    memory raw 32
    memory gif 32
    memory png 32
    memory mp4 32768
fi

# --- Many at once ---

begin "50 recordings at once, each its own file: byte for byte the same"
pids=()
for i in $(seq 50); do
    "$tool" --esc-after 10 par$i.raw 2>/dev/null &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait $pid || fail "$name: a recording failed"; done
for i in $(seq 50); do cmp -s par$i.raw "$(reference 48)" || fail "$name: par$i.raw differs"; done
ok

begin "20 recordings at once into the same OUTPUT: one complete recording stands"
pids=()
for i in $(seq 20); do
    "$tool" --esc-after 1 shared.gif 2>/dev/null &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait $pid || fail "$name: a recording failed"; done
valid shared.gif
no_leftovers
ok

# --- A person watching ---

begin "a progress line on a terminal"
script -qec "\"$tool\" --esc-after 2 run.mp4" /dev/null >terminal.txt 2>&1
grep -aq $'\rframe 40 / 40, [0-9.]*x real time' terminal.txt ||
    fail "$name: the terminal showed '$(cat -A terminal.txt | head -c 300)'"
valid run.mp4 40
ok

echo "$cases cases, $failures failures"
finish
