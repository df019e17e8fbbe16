#!/usr/bin/env bash
# Builds the intro and starts it in a window. Esc ends it; Alt+Enter or F11 toggles fullscreen.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scripts/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target lumivane
cd "$here/build"
exec ./lumivane
