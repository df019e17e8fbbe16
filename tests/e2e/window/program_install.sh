#!/usr/bin/env bash
# The installed intro: `cmake --install BUILD --strip --prefix DIR`, as the README says, puts both
# programs, stripped of their debugging symbols, the picture and their manual pages under DIR,
# and nothing else: what only the Debian package holds stays out.
# The installed programs read the picture from the current folder, as on DOS: they play in
# DIR/share/lumivane, and also after the tree is moved; in a folder without a picture they stop
# with run-time error 002 even though the installed one lies beside them, and a short picture in
# the current folder is the one read.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder

prefix=$work/prefix
cmake --install "$build" --strip --prefix "$prefix" >install.txt 2>&1 || fail "cmake --install: $(cat install.txt)"
for program in lumivane lumivane-capture; do
    [ ! -e "$prefix/bin/$program" ] || ! readelf -S "$prefix/bin/$program" | grep -Eq '\.(debug_info|symtab)' ||
        fail "$program is installed with its debugging symbols"
done
for file in bin/lumivane bin/lumivane-capture share/lumivane/lumivane.dat \
    share/man/man6/lumivane.6 share/man/man1/lumivane-capture.1; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort | paste -sd' ')
expected="bin/lumivane bin/lumivane-capture share/lumivane/lumivane.dat"
expected+=" share/man/man1/lumivane-capture.1 share/man/man6/lumivane.6"
[ "$installed" = "$expected" ] ||
    fail "installed more or other than the programs, the picture and the manual pages: $installed"
cmp -s "$build/lumivane.dat" "$prefix/share/lumivane/lumivane.dat" || fail "the installed picture differs"
if command -v man >/dev/null; then
    for page in man6/lumivane.6 man1/lumivane-capture.1; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
fi
echo "ok: installed $(cd "$prefix" && find . -type f | sort | paste -sd' ')"

mkdir elsewhere
data=$prefix/share/lumivane

# capture NAME CODE: the installed recorder in the current folder, one main-loop frame, exit
# code CODE; a run that stops makes no recording.
capture() {
    local name=$1 code=$2 status
    "$prefix/bin/lumivane-capture" --esc-after 1 "$work/run.raw" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code: $(cat "$work/out.txt" "$work/err.txt")"
    if [ "$code" -eq 0 ]; then
        [ "$(stat -c %s "$work/run.raw" 2>/dev/null)" = $((39 * 64768)) ] || fail "$name: not the 39 frames of a run"
        [ ! -s "$work/out.txt" ] || fail "$name: standard output '$(cat "$work/out.txt")'"
    else
        grep -Eqx "Runtime error $(printf %03d "$code") at [0-9A-F]{4}:[0-9A-F]{4}\."$'\r' "$work/out.txt" ||
            fail "$name: standard output '$(cat -A "$work/out.txt")'"
    fi
    rm -f "$work/run.raw"
    echo "ok: $name -> $status"
}

# window NAME CODE: the installed window program in the current folder; one that plays is ended
# with Esc; one that stops says only its run-time error, on standard output.
window() {
    local name=$1 code=$2 status
    if [ "$code" -ne 0 ]; then
        timeout 20 "$prefix/bin/lumivane" >"$work/out.txt" 2>"$work/err.txt"
        status=$?
        grep -Eqx "Runtime error $(printf %03d "$code") at [0-9A-F]{4}:[0-9A-F]{4}\."$'\r' "$work/out.txt" &&
            [ ! -s "$work/err.txt" ] || fail "$name: '$(cat -A "$work/out.txt" "$work/err.txt")'"
    else
        "$prefix/bin/lumivane" >"$work/out.txt" 2>"$work/err.txt" &
        escape_intro $! "$name"
        status=$?
    fi
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code: $(cat "$work/out.txt" "$work/err.txt")"
    echo "ok: $name -> $status"
}

cd "$data" || exit 1
capture "the recorder in the installed picture's folder" 0
window "the window in the installed picture's folder" 0

cd "$work/elsewhere" || exit 1
capture "the recorder in a folder without a picture, the installed one under the prefix" 2
window "the window in a folder without a picture, the installed one under the prefix" 2
head -c 100 "$data/lumivane.dat" >lumivane.dat
capture "the recorder: the short picture here is the one read" 100
rm lumivane.dat

# Moved as a whole, the tree still plays where its picture is.
mv "$prefix" "$work/moved"
prefix=$work/moved
cd "$prefix/share/lumivane" || exit 1
capture "the recorder after the tree is moved" 0

[ $failures -eq 0 ] && echo "ok: the installed programs, played where their picture is"
[ $failures -eq 0 ]
