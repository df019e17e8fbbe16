#!/usr/bin/env bash
# The whole run on a big-endian machine: the frame hasher built for s390x (tests/big_endian),
# run under qemu-s390x, prints the line of the machine's own: the same 3238 frames, pixels and
# DAC, as every little-endian build.
set -u
build=$2
hash=$build/s390x/lumivane-frame-hash
[ -x "$hash" ] || { echo "FAIL: no $hash: it needs g++-s390x-linux-gnu (scripts/need-packages.sh)"; exit 1; }
command -v qemu-s390x >/dev/null || { echo "skipped: no qemu-s390x to run it (Debian: qemu-user)"; exit 77; }
file -b "$hash" | grep -q 'MSB.*S/390' || { echo "FAIL: $hash is $(file -b "$hash")"; exit 1; }
cd "$build" || exit 1
native=$(bench/lumivane-frame-hash) || { echo "FAIL: bench/lumivane-frame-hash: $native"; exit 1; }
big_endian=$(qemu-s390x "$hash" 2>&1)
status=$?
[ $status -eq 0 ] && [ "$big_endian" = "$native" ] ||
    { echo "FAIL: on s390x: '$big_endian' (exit code $status), on this machine: '$native'"; exit 1; }
echo "ok: s390x and $(uname -m) both print: $native"
