#!/usr/bin/env bash
# Builds the benchmarks and runs them: on Linux each figure per frame and its ratio to the floor
# of two screen copies, measured in the same run; the real window under Xvfb (when it is
# installed), its frames a second (also locked to a 60 Hz display) and CPU per presented frame;
# on DOS (under DOSBox, when it is
# installed) frames a second at 3000 (DOSBox's default) and 6075 cycles against the bare copies, the bytes
# a frame writes into VideoMemory, the start-up and fly-in, and where the
# cycles go; on the web (with node) the wasm main-loop frame against the native one, the
# page's size, and its pace in headless Chromium.
# Usage: bench/run.sh [linux|window|dos|web] [options for lumivane-bench, e.g.
# --benchmark_filter=Part, or for bench/window/run.sh, e.g. --seconds 20 1280x960].
# LUMIVANE_BUILD names the build folder.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}"
build=${LUMIVANE_BUILD:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LUMIVANE_CMAKE_ARGS:-} >/dev/null
which=all
case ${1:-} in linux | window | dos | web) which=$1; shift ;; esac
if [ "$which" = all ] || [ "$which" = linux ]; then
  cmake --build "$build" -j"$(nproc)" --target lumivane-bench picture
  # Five repetitions, reported by their median, steady the figures on a shared machine.
  (cd "$build" && ./bench/lumivane-bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@")
fi
if [ "$which" = all ] || [ "$which" = window ]; then
  if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    cmake --build "$build" -j"$(nproc)" --target lumivane lumivane-present-probe picture
    # Options on the command line are lumivane-bench's, unless the window alone was asked for.
    if [ "$which" = window ]; then
      bash "$here/bench/window/run.sh" "$build" "$@"
    else
      bash "$here/bench/window/run.sh" "$build"
      # Locked to a 60 Hz display, as the test setting stands for one.
      LUMIVANE_REFRESH_HZ=60 bash "$here/bench/window/run.sh" "$build" --seconds 5 1280x960
    fi
  else
    echo "Xvfb or xdotool is not installed: no window figures" >&2
    [ "$which" = window ] && exit 2
  fi
fi
if [ "$which" = all ] || [ "$which" = dos ]; then
  if ! command -v dosbox >/dev/null; then
    echo "dosbox is not installed: no DOS figures" >&2
    [ "$which" = dos ] && exit 2
  else
    cmake --build "$build" -j"$(nproc)" --target dos-bench picture
    bash "$here/bench/dos/run.sh" "$here" "$build"
  fi
fi
if [ "$which" = all ] || [ "$which" = web ]; then
  if ! command -v node >/dev/null; then
    echo "node is not installed: no web figures" >&2
    [ "$which" = web ] && exit 2
  else
    need_packages "${WEB_PACKAGES[@]}"
    cmake --build "$build" -j"$(nproc)" --target lumivane-bench web
    node "$here/bench/web/frame_bench.mjs" "$build"
    # The page's pace in headless Chromium, where the web test has installed its driver.
    if [ -d "$build/web-tests/node_modules/playwright-core" ] && command -v chromium >/dev/null; then
      node "$here/bench/web/page_pace.mjs" "$build" 10
      node "$here/bench/web/page_pace.mjs" "$build" 10 --disable-frame-rate-limit
    else
      echo "no playwright-core in $build/web-tests (run the web_page test once) or no chromium: no page pace" >&2
    fi
  fi
fi
