#!/usr/bin/env bash
# The built intro as a user starts it, with no picture or a bad one: each stops at once with
# its run-time error on standard output and the matching exit code, and nothing on standard
# error; a read-only picture plays.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder

# expect NAME CODE: runs the intro here and checks the exit code and the report.
expect() {
    local name=$1 code=$2 out err status want
    out=$(timeout 30 "$build/lumivane" 2>err.txt)
    status=$?
    want=$(printf 'Runtime error %03d at ' "$code")
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
    [[ "$out" == "$want"[0-9A-F][0-9A-F][0-9A-F][0-9A-F]:[0-9A-F][0-9A-F][0-9A-F][0-9A-F].$'\r' ]] ||
        fail "$name: standard output was '$out'"
    [ ! -s err.txt ] || fail "$name: wrote to standard error: $(cat err.txt)"
    echo "ok: $name -> $code"
}

reset() { rm -rf lumivane.dat LUMIVANE.DAT err.txt; }

reset; expect "no picture" 2
reset; : >lumivane.dat; expect "empty picture" 100
reset; head -c 1 /dev/zero >lumivane.dat; expect "one byte" 100
reset; head -c 57599 "$build/lumivane.dat" >lumivane.dat; expect "one byte short" 100
reset; mkdir lumivane.dat; expect "a directory" 5
reset; mkfifo lumivane.dat; expect "a FIFO" 5
reset; ln -s missing.dat lumivane.dat; expect "a dangling link" 2
reset; cp "$build/lumivane.dat" lumivane.dat; chmod 000 lumivane.dat
out=$(as_user timeout 30 "$build/lumivane" 2>/dev/null); status=$?
[ $status -eq 5 ] && [[ "$out" == "Runtime error 005 at "* ]] || fail "unreadable picture: $status '$out'"
echo "ok: unreadable picture -> 5"

# A read-only picture plays: the window opens and Esc ends it normally.
reset; cp "$build/lumivane.dat" lumivane.dat; chmod 444 lumivane.dat
as_user "$build/lumivane" >out.txt 2>err.txt &
escape_intro $! "read-only picture"; status=$?
[ $status -eq 0 ] || fail "read-only picture: exit $status, output $(cat out.txt)"
[ ! -s out.txt ] || fail "read-only picture: standard output '$(cat out.txt)'"
echo "ok: read-only picture plays"

[ $failures -eq 0 ] || exit 1
