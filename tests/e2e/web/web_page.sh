#!/usr/bin/env bash
# The web page in headless Chromium against the recorder's frames of the same keys, its
# letterbox, its ways out and its errors (tests/web/page_test.mjs). Installs the test's one npm
# package, playwright-core, into the build folder from the committed lock file, once.
set -u
src=$1 build=$2
if [ ! -f "$build/web/lumivane.wasm" ]; then
    echo "FAIL: no $build/web/lumivane.wasm: the web build needs clang, lld and binaryen"
    exit 1
fi
for tool in node npm; do
    command -v $tool >/dev/null || { echo "FAIL: no $tool (Debian: nodejs npm)"; exit 1; }
done
modules=$build/web-tests
if ! cmp -s "$src/tests/web/package-lock.json" "$modules/package-lock.json" ||
    [ ! -d "$modules/node_modules/playwright-core" ]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    cp "$src/tests/web/package.json" "$src/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error </dev/null) ||
        { echo "FAIL: npm ci of the web tests' packages"; rm -rf "$modules"; exit 1; }
fi
exec node "$src/tests/web/page_test.mjs" "$build" "$modules"
