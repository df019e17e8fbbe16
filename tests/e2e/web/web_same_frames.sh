#!/usr/bin/env bash
# The page's lumivane.wasm, run in node as the page runs it, shows the same 3238 frames as the
# Linux build: one CRC-32 over every frame's pixels and DAC equals lumivane-frame-hash's.
set -u
src=$1 build=$2
if [ ! -f "$build/web/lumivane.wasm" ]; then
    echo "FAIL: no $build/web/lumivane.wasm: the web build needs clang, lld and binaryen"
    exit 1
fi
command -v node >/dev/null || { echo "FAIL: no node (Debian: nodejs)"; exit 1; }
want=$(cd "$build" && ./bench/lumivane-frame-hash) || { echo "FAIL: lumivane-frame-hash: $want"; exit 1; }
got=$(node "$src/tests/web/whole_run.mjs" "$build/web/lumivane.wasm" "$build/lumivane.dat") ||
    { echo "FAIL: the wasm run: $got"; exit 1; }
[ "$got" = "$want" ] || { echo "FAIL: wasm '$got', Linux '$want'"; exit 1; }
echo "ok: wasm and Linux: $got"
