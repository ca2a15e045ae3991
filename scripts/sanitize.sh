#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole
# test suite there, the replays of the fuzz corpora included. Any build error, sanitizer report
# or failed test ends it with a non-zero status.
#
#   scripts/sanitize.sh [--build DIR] [CTEST ARGUMENTS...]    e.g. scripts/sanitize.sh -R fuzz.replay
#
# The build goes to DIR (made when missing; a relative one is taken from the current folder),
# by default build-sanitize/ in the checkout, so that it can run beside a normal build.
set -euo pipefail
build=""
if [ "${1:-}" = "--build" ]; then
    [ $# -ge 2 ] || { echo "sanitize.sh: --build needs a folder" >&2; exit 2; }
    build=$(mkdir -p "$2" && cd "$2" && pwd)
    shift 2
fi
cd "$(dirname "$0")/.."
[ -n "$build" ] || build="$PWD/build-sanitize"
source scripts/setup.sh
tarv_install_packages

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fsanitize=address,undefined' "$build/CMakeCache.txt"; then
    echo "sanitize.sh: $build holds a build without the sanitizers" >&2
    exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    # Warnings are the normal build's business; sanitized code warns differently.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARV_WERROR=OFF \
        -DTARV_BUILD_BENCH=OFF "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Sanitized tests run several times slower than normal ones.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
