#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its
# own and runs the whole test suite there; any finding stops the program that made it, so the
# test fails.
#
# Left out: the tests of the DOS build. They run the real-mode program under DOSBox, which the
# sanitizers cannot instrument (it is 16-bit code built without them), so a sanitized run would
# test exactly what the plain run tests. The same goes for the tests of the Windows programs,
# built by mingw-w64 without the sanitizers and run under Wine, and for the arm64 and s390x
# programs, cross-built without them and run under qemu-user, and the release, which is the plain
# build's.
#
# Usage: scripts/sanitize-tests.sh [ctest arguments...]; LUMIVANE_SANITIZE_BUILD names the folder.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIVANE_SANITIZE_BUILD:-$here/build-sanitize}
# UndefinedBehaviorSanitizer leaves out the conversions of Real to integers that do not fit, and
# Real division by zero; both are undefined in C++ and both are asked for here.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow,float-divide-by-zero" >/dev/null
cmake --build "$build" -j"$(nproc)"
# Leaks count; a report names the frame that made it, and the first finding ends the run.
# Left out of the leak check: what libdbus keeps for the life of the process after SDL_Init
# has opened it and then failed to find a display; SDL 2.26 does not shut D-Bus down.
suppressions=$build/leak-suppressions.txt
echo 'leak:libdbus-1.so' >"$suppressions"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j"$(nproc)" -E '[Dd][Oo][Ss]|windows_|arm64_|big_endian_|release_' "$@"
