#!/usr/bin/env bash
# The picture generator writes the same 57600 bytes every time, drawn mostly in the cycling
# colours so that the palette's rotation animates it.
set -eu
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/picture/lumivane-picture" "$work/a.dat"
"$build/picture/lumivane-picture" "$work/b.dat"
[ "$(stat -c %s "$work/a.dat")" = 57600 ] || { echo "FAIL: size $(stat -c %s "$work/a.dat")"; exit 1; }
cmp "$work/a.dat" "$work/b.dat" || { echo "FAIL: two runs differ"; exit 1; }
cycling=$(od -An -v -tu1 -w1 "$work/a.dat" | awk '$1 >= 1 && $1 <= 199' | wc -l)
[ "$cycling" -gt 40000 ] || { echo "FAIL: only $cycling pixels in the cycling colours"; exit 1; }
"$build/picture/lumivane-picture" 2>/dev/null && { echo "FAIL: no output name accepted"; exit 1; }
echo "ok: 57600 bytes, repeatable, $cycling pixels cycle"
