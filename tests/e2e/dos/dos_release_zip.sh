#!/bin/bash
# The DOS release zip holds exactly LUMIVANE.COM and LUMIVANE.DAT as built and a FILE_ID.DIZ
# that BBS and archive tools can show: 7-bit ASCII, at most 10 lines of at most 45 characters.
set -u
build=$2
zip=$build/lumivane-dos.zip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip"; exit 1; }
names=$(cd "$work" && ls | sort | tr '\n' ' ')
[ "$names" = "FILE_ID.DIZ LUMIVANE.COM LUMIVANE.DAT " ] || { echo "the zip holds: $names"; exit 1; }
cmp -s "$work/LUMIVANE.COM" "$build/lumivane.com" || { echo "LUMIVANE.COM is not the built program"; exit 1; }
cmp -s "$work/LUMIVANE.DAT" "$build/lumivane.dat" || { echo "LUMIVANE.DAT is not the built picture"; exit 1; }

diz=$work/FILE_ID.DIZ
LC_ALL=C grep -q '[^ -~'$'\r'']' "$diz" && { echo "FILE_ID.DIZ has characters outside printable 7-bit ASCII"; exit 1; }
lines=$(wc -l < "$diz")
[ "$lines" -ge 1 ] && [ "$lines" -le 10 ] || { echo "FILE_ID.DIZ has $lines lines"; exit 1; }
longest=$(tr -d '\r' < "$diz" | awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }')
[ "$longest" -le 45 ] || { echo "FILE_ID.DIZ has a line of $longest characters"; exit 1; }
echo "release zip as expected; LUMIVANE.COM is $(stat -c %s "$work/LUMIVANE.COM") bytes"
