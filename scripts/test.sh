#!/usr/bin/env bash
# Builds everything and runs every test:
#   the Linux suite (against the Win32 stand-in),
#   the Windows suites under Wine: the whole library as a 32-bit DLL and the install discovery
#   on 32- and 64-bit Windows (Qt for mingw is built once into ~/.cache, about 15 minutes).
# Options: --linux runs the Linux suite alone.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
only_linux=false
for arg in "$@"; do
    case "$arg" in
        --linux) only_linux=true ;;
        *) echo "usage: $0 [--linux]" >&2; exit 2 ;;
    esac
done

section() { echo; echo "=== $1"; }

configure_and_test() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

section "Linux"
"$root/scripts/deps.sh" linux
configure_and_test "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
$only_linux && exit 0

section "Windows: install discovery, 64-bit, under Wine"
"$root/scripts/deps.sh" windows
configure_and_test "$root/build-mingw64" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" -DREZ_PLATFORM_ONLY=ON

section "Windows: the library as a 32-bit DLL, under Wine"
"$root/scripts/qt5-mingw.sh"
configure_and_test "$root/build-mingw32" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake"
