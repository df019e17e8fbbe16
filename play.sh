#!/usr/bin/env bash
# Builds the intro and starts it in a window. Esc ends it; Alt+Enter or F11 toggles fullscreen.
# With --web: builds the web page instead and serves build/web on this machine's loopback
# (LUMIVANE_PORT, default 8070) for a browser to open; Ctrl+C stops the server.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scripts/need-packages.sh"
if [ "${1:-}" = --web ]; then
    need_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    command -v python3 >/dev/null || need_packages python3
    cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$here/build" -j"$(nproc)" --target web
    port=${LUMIVANE_PORT:-8070}
    echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/build/web"
fi
need_packages "${BUILD_PACKAGES[@]}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target lumivane
cd "$here/build"
exec ./lumivane
