#!/usr/bin/env bash
# The installed intro: `cmake --install BUILD --prefix DIR` puts both programs, the picture and
# their manual pages under DIR; the installed programs find the installed picture from any folder,
# also after the tree is moved; a picture in the current folder still wins; with none anywhere,
# the report on standard output and one line on standard error saying where it looked.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >install.txt 2>&1 || fail "cmake --install: $(cat install.txt)"
for file in bin/lumivane bin/lumivane-capture share/lumivane/lumivane.dat \
    share/man/man6/lumivane.6 share/man/man1/lumivane-capture.1; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
cmp -s "$build/lumivane.dat" "$prefix/share/lumivane/lumivane.dat" || fail "the installed picture differs"
if command -v man >/dev/null; then
    for page in man6/lumivane.6 man1/lumivane-capture.1; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
fi
echo "ok: installed $(cd "$prefix" && find . -type f | sort | paste -sd' ')"

mkdir elsewhere
cd elsewhere || exit 1

# capture NAME CODE: the installed recorder here, one main-loop frame, exit code CODE.
capture() {
    local name=$1 code=$2 status
    "$prefix/bin/lumivane-capture" --esc-after 1 run.raw >out.txt 2>err.txt
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code: $(cat out.txt err.txt)"
    if [ "$code" -eq 0 ]; then
        [ "$(stat -c %s run.raw 2>/dev/null)" = $((39 * 64768)) ] || fail "$name: not the 39 frames of a run"
        [ ! -s out.txt ] || fail "$name: standard output '$(cat out.txt)'"
    fi
    rm -f run.raw
    echo "ok: $name -> $status"
}

# window NAME CODE: the installed window program here; one that plays is ended with Esc.
window() {
    local name=$1 code=$2 status pid id
    if [ "$code" -ne 0 ]; then
        timeout 10 "$prefix/bin/lumivane" >out.txt 2>err.txt
        status=$?
    else
        "$prefix/bin/lumivane" >out.txt 2>err.txt &
        pid=$!
        if id=$(wait_for_intro "$pid"); then
            xdotool key --window "$id" Escape
        else
            fail "$name: no window: $(cat out.txt err.txt)"
        fi
        end_program "$pid"
        status=$?
    fi
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code: $(cat out.txt err.txt)"
    echo "ok: $name -> $status"
}

capture "the recorder in a folder without a picture" 0
window "the window in a folder without a picture" 0

head -c 100 "$build/lumivane.dat" >lumivane.dat
capture "the recorder: a short picture here wins" 100
window "the window: a short picture here wins" 100
rm lumivane.dat

# Moved as a whole, the tree still finds its picture.
mv "$prefix" "$work/moved"
prefix=$work/moved
capture "the recorder after the tree is moved" 0

rm "$prefix/share/lumivane/lumivane.dat"
looked="no lumivane.dat in the current folder ($PWD) nor at $prefix/share/lumivane/lumivane.dat"
for program in lumivane "lumivane-capture run.raw"; do
    timeout 10 "$prefix/bin/"$program >out.txt 2>err.txt
    status=$?
    program=${program% *}
    [ $status -eq 2 ] || fail "$program with no picture anywhere: exit code $status, want 2"
    grep -Eqx $'Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' out.txt && [ "$(wc -l <out.txt)" -eq 1 ] ||
        fail "$program with no picture anywhere: standard output '$(cat -A out.txt)'"
    # The recorder says after it that nothing was written.
    [ "$(head -n1 err.txt)" = "$program: $looked" ] &&
        [ "$(tail -n +2 err.txt)" = "$([ "$program" = lumivane ] ||
            echo "$program: no run.raw written: the intro stopped with run-time error 2")" ] ||
        fail "$program with no picture anywhere: standard error '$(cat err.txt)', want '$program: $looked' first"
    echo "ok: $program with no picture anywhere: $(cat err.txt)"
done

[ $failures -eq 0 ] && echo "ok: installed programs find their picture"
[ $failures -eq 0 ]
