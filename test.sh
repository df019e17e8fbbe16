#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, the built programs as a user starts them,
# the window under Xvfb and the DOS build under DOSBox.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scripts/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build=${LUMIVANE_BUILD:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LUMIVANE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
