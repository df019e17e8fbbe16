#!/usr/bin/env bash
# Every kind of picture file a user may have, given to lumivane-capture and to the window as a
# user starts them: each plays or stops with its run-time error (report on standard output,
# exit code the error number; the recorder says on standard error that it wrote nothing, and
# leaves no recording), and the folder is left exactly as it was. Of a longer file only
# the first 57600 bytes are shown. The window's cases that program_bad_picture.sh already runs
# (no file, short files, a directory, a FIFO, a dangling link, an unreadable file) are not run
# again here.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
out=$(mktemp -d)
chmod 777 "$out"
SCRATCH_FOLDERS+=("$out")
enter_scratch_folder
picture=$build/lumivane.dat
tried=0


# The picture with every byte moved by 128: a file of the right size that shows otherwise.
shifted() { LC_ALL=C tr '\000-\377' '\200-\377\000-\177' <"$picture"; }

# Set-ups: each makes the folder as one case needs it.
make_none() { :; }
make_empty() { : >lumivane.dat; }
make_one_byte() { head -c 1 "$picture" >lumivane.dat; }
make_one_short() { head -c 57599 "$picture" >lumivane.dat; }
make_exact() { cp "$picture" lumivane.dat; }
make_one_over() { cp "$picture" lumivane.dat && printf '\377' >>lumivane.dat; }
# 600 copies of another picture after the real one: 34 MB written out.
make_megabytes() {
    shifted >"$out/shifted.dat"
    { cat "$picture"; for _ in $(seq 600); do cat "$out/shifted.dat"; done; } >lumivane.dat
    rm -f "$out/shifted.dat"
}
# A sparse file of 5 GiB, past every 32-bit size.
make_sparse() { cp "$picture" lumivane.dat && truncate -s 5G lumivane.dat; }
make_directory() { mkdir lumivane.dat; }
make_fifo() { mkfifo lumivane.dat; }
# A sparse file of 1 GiB.
make_gigabyte() { cp "$picture" lumivane.dat && truncate -s 1G lumivane.dat; }
make_dangling() { ln -s missing.dat lumivane.dat; }
make_link_loop() { ln -s loop.dat lumivane.dat && ln -s lumivane.dat loop.dat; }
# A device that never runs dry: refused like the FIFO, before it is read.
make_device() { ln -s /dev/zero lumivane.dat; }
make_unreadable() { cp "$picture" lumivane.dat && chmod 000 lumivane.dat; }
# A file whose reads fail with EIO, as a failing disk's do: the reader's own memory from address
# 0, which is never mapped.
make_read_fails() { ln -s /proc/self/mem lumivane.dat; }
make_capitals() { cp "$picture" LUMIVANE.DAT; }
make_mixed_case() { cp "$picture" Lumivane.Dat; }
# The exact name wins over one in other case, whatever the other holds.
make_exact_and_capitals() { cp "$picture" lumivane.dat && shifted >LUMIVANE.DAT; }
make_short_exact_and_capitals() { head -c 100 "$picture" >lumivane.dat && cp "$picture" LUMIVANE.DAT; }
# Two names that differ only in case and neither exact: no file is plainly the one meant.
make_two_in_other_cases() { cp "$picture" LUMIVANE.DAT && shifted >Lumivane.dat; }

# What a program may not change: every entry of the folder, its kind, size, mode, link target,
# and the change time, which any write or change of mode moves.
folder_state() { find . -mindepth 1 -printf '%p %y %s %m %l %T@ %C@\n' | sort; }

# check_report NAME CODE STATUS FILE: the exit code and exactly one report line.
check_report() {
    local name=$1 code=$2 status=$3 report
    report=$(printf 'Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' "$code")
    [ "$status" -eq "$code" ] || fail "$name: exit code $status, want $code"
    [ "$(wc -l <"$4")" -eq 1 ] && grep -Eqx "$report" "$4" ||
        fail "$name: standard output '$(cat -A "$4")'"
}

# check_first_frame NAME: the picture rows of the first recorded frame are the first 57600
# bytes of the good picture, but where the banner (240-255) or the emblem (207-210) covers them.
check_first_frame() {
    local covered
    covered=$(head -c 57600 "$out/run.raw" | cmp -l - "$picture" |
        awk '$2 !~ /^(317|320|321|322|360|365|372|377)$/ { bad++ } END { print NR + 0, bad + 0 }')
    set -- "$1" $covered
    [ "$3" -eq 0 ] && [ "$2" -lt 6000 ] ||
        fail "$1: the first frame's picture rows are not the file's first 57600 bytes ($2 differ, $3 not under the banner or emblem)"
}

# capture NAME CODE [as_user]: lumivane-capture records to a folder of its own.
capture() {
    local name="capture: $1" code=$2 status before
    before=$(folder_state)
    rm -f "$out/run.raw"
    ${3:-} timeout 60 "$build/lumivane-capture" --esc-after 1 "$out/run.raw" \
        >"$out/stdout" 2>"$out/stderr"
    status=$?
    tried=$((tried + 1))
    [ "$(folder_state)" = "$before" ] || fail "$name: the folder changed: $(diff <(echo "$before") <(folder_state))"
    if [ "$code" -eq 0 ]; then
        [ $status -eq 0 ] || fail "$name: exit code $status, want 0: $(cat "$out/stdout" "$out/stderr")"
        [ ! -s "$out/stdout" ] || fail "$name: standard output '$(cat "$out/stdout")'"
        [ "$(stat -c %s "$out/run.raw" 2>/dev/null)" = $((39 * 64768)) ] ||
            fail "$name: not the 39 frames of a run that plays"
        [ "$(wc -l <"$out/stderr")" -eq 3 ] || fail "$name: standard error '$(cat "$out/stderr")'"
        check_first_frame "$name"
    else
        check_report "$name" "$code" $status "$out/stdout"
        [ ! -e "$out/run.raw" ] || fail "$name: a recording was left"
        [ "$(cat "$out/stderr")" = "lumivane-capture: no $out/run.raw written: the intro stopped with run-time error $code" ] ||
            fail "$name: standard error '$(cat "$out/stderr")'"
    fi
    echo "ok: $name -> $status"
}

# window NAME CODE: the window program; one that plays is ended with Esc.
window() {
    local name="window: $1" code=$2 status before
    before=$(folder_state)
    if [ "$code" -eq 0 ]; then
        setsid "$build/lumivane" >"$out/stdout" 2>"$out/stderr" &
        escape_intro $! "$name"
        status=$?
        [ $status -eq 0 ] || fail "$name: exit code $status, want 0"
        [ ! -s "$out/stdout" ] || fail "$name: standard output '$(cat "$out/stdout")'"
    else
        timeout 30 setsid "$build/lumivane" >"$out/stdout" 2>"$out/stderr"
        status=$?
        check_report "$name" "$code" $status "$out/stdout"
    fi
    tried=$((tried + 1))
    [ "$(folder_state)" = "$before" ] || fail "$name: the folder changed: $(diff <(echo "$before") <(folder_state))"
    echo "ok: $name -> $status"
}

# case NAME SET-UP CODE PROGRAMS: the folder made afresh, then each program run in it.
case_of() {
    local name=$1 setup=$2 code=$3 program
    shift 3
    for program in "$@"; do
        find . -mindepth 1 -delete
        $setup || { fail "$name: could not make the folder"; continue; }
        case $program in
            capture) capture "$name" "$code" ;;
            capture_as_user) capture "$name (as a user)" "$code" as_user ;;
            window) window "$name" "$code" ;;
        esac
    done
}

case_of "no file" make_none 2 capture
case_of "an empty file" make_empty 100 capture
case_of "one byte" make_one_byte 100 capture
case_of "57599 bytes" make_one_short 100 capture
case_of "exactly 57600 bytes" make_exact 0 capture window
case_of "57601 bytes" make_one_over 0 capture window
case_of "34 MB" make_megabytes 0 capture window
case_of "a sparse 1 GiB file" make_gigabyte 0 capture
case_of "a sparse 5 GiB file" make_sparse 0 capture window
case_of "a directory" make_directory 5 capture
case_of "a FIFO" make_fifo 5 capture
case_of "a dangling link" make_dangling 2 capture
case_of "a link in a loop" make_link_loop 2 capture
case_of "a device" make_device 5 capture
case_of "a file the user may not read" make_unreadable 5 capture_as_user
case_of "a file whose reads fail (EIO)" make_read_fails 5 capture window
case_of "LUMIVANE.DAT" make_capitals 0 capture window
case_of "Lumivane.Dat" make_mixed_case 0 capture window
case_of "lumivane.dat beside LUMIVANE.DAT" make_exact_and_capitals 0 capture window
case_of "a short lumivane.dat beside a good LUMIVANE.DAT" make_short_exact_and_capitals 100 capture window
case_of "LUMIVANE.DAT beside Lumivane.dat" make_two_in_other_cases 2 capture window

echo "$tried runs, $failures failures"
[ $failures -eq 0 ]
