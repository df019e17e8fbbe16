#!/usr/bin/env bash
# Builds the benchmarks and runs them: each figure per frame and its ratio to the floor of two
# screen copies, measured in the same run. Arguments go to lumivane-bench (Google Benchmark's
# options, e.g. --benchmark_filter=Part). LUMIVANE_BUILD names the build folder.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}"
build=${LUMIVANE_BUILD:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LUMIVANE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumivane-bench picture
cd "$build"
# Five repetitions, reported by their median, steady the figures on a shared machine.
exec ./bench/lumivane-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
