# Shared by scripts/run and scripts/test: install missing packages, configure and build into build/.
set -euo pipefail

TOLVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOLVEX_BUILD="$TOLVEX_ROOT/build"
# CI sets TOLVEX_BUILD_TYPE=Check, the quicker build for a one-off test run.
TOLVEX_BUILD_TYPE="${TOLVEX_BUILD_TYPE:-RelWithDebInfo}"
# CMake options of a special build (the sanitizer build); TOLVEX_WARNINGS_AS_ERRORS=ON (as CI sets it) makes
# every warning fail the build.
TOLVEX_CMAKE_OPTIONS=()

# Makes build_tolvex build into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer, and
# sets what the instrumented programs need to run: Qt and the system libraries keep memory to the end, so
# leaks are not looked for at the exit. The tests that look for leaks themselves, while the application
# still holds what it keeps, turn leak detection back on for their cases (tests/CMakeLists.txt,
# LEAK_CHECKED).
use_sanitizer_build() {
    TOLVEX_BUILD="$TOLVEX_ROOT/build-sanitize"
    TOLVEX_BUILD_TYPE=Debug
    TOLVEX_CMAKE_OPTIONS=(-DTOLVEX_SANITIZE=ON -DTOLVEX_BUILD_BENCH=OFF)
    export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$TOLVEX_ROOT/scripts/packages.txt" | grep -v '^\s*$')
    for pkg in $wanted "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Configures and builds the targets given, or without any every target (tests and benchmarks too). The
# data files beside the program are copied when it configures.
build_tolvex() {
    # A compiler cache, where one is installed, makes rebuilds in several checkouts cheap.
    local launcher=() targets=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$TOLVEX_ROOT" -B "$TOLVEX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TOLVEX_BUILD_TYPE" "${launcher[@]}" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR="${TOLVEX_WARNINGS_AS_ERRORS:-OFF}" "${TOLVEX_CMAKE_OPTIONS[@]}" >/dev/null
    # Ninja's own number of jobs (two more than the cores) keeps the cores busy while a job reads or writes.
    cmake --build "$TOLVEX_BUILD" "${targets[@]}"
}
