#!/usr/bin/env bash
# Builds everything, with compiler warnings as errors, and runs every test:
#   the Linux suite (the Win32 code against the tests' stand-in, the preview in headless Chromium,
#   the language server in headless Neovim, the VS Code extension in code-server),
#   then again under AddressSanitizer and UBSan,
#   the two fuzz targets for 30 seconds each, valgrind's memcheck over the sample host program,
#   the Windows suites under Wine: the whole library as a 32-bit DLL and the install discovery
#   on 32- and 64-bit Windows (Qt for mingw is built once per recipe into ~/.cache, about 18
#   minutes on 2 cores).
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
    cmake -S "$root" -B "$dir" -G Ninja -DREZ_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

# Every package up front, so that a user without root gets one apt-get line for all of them.
if $only_linux; then
    "$root/scripts/deps.sh" linux browser editor vscode
else
    "$root/scripts/deps.sh" linux browser editor vscode checks windows
fi

# The SARIF Multitool validates check's SARIF reports; without npm or the registry its test says so.
if REZ_SARIF_MULTITOOL=$("$root/scripts/sarif-multitool.sh"); then
    export REZ_SARIF_MULTITOOL
else
    echo "test.sh: the SARIF Multitool could not be installed; check_sarif_validates will fail" >&2
fi

# The extension is packed with the Node.js 24 that code-server runs on, whatever Node.js the
# machine has (Debian 12's is 18, older than vsce takes).
vscode_node="$("$root/scripts/code-server.sh" --where)/node/bin/node"

section "Linux"
configure_and_test "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREZ_BUILD_VSCODE_EXTENSION=ON \
    -DREZ_NODE="$vscode_node"
$only_linux && exit 0

section "Linux under AddressSanitizer and UBSan"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure_and_test "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DREZ_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"

section "Fuzzing the reader and the bundle check for 30 seconds each"
fuzz_log="$root/build-fuzz.log"
if ! REZ_WARNINGS_AS_ERRORS=ON "$root/scripts/fuzz.sh" 30 >"$fuzz_log" 2>&1; then
    tail -n 80 "$fuzz_log"
    exit 1
fi
grep -E '^(Done|stat::(number_of_executed_units|peak_rss_mb))' "$fuzz_log"

section "valgrind memcheck over the sample host program"
valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --show-leak-kinds=definite,indirect --error-exitcode=1 \
    "$root/build/examples/onlinefilehost" >/dev/null
echo "no memory errors, no definite or indirect leaks"

section "Windows: install discovery, 64-bit, under Wine"
configure_and_test "$root/build-mingw64" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" -DREZ_PLATFORM_ONLY=ON

section "Windows: the library as a 32-bit DLL, under Wine"
"$root/scripts/qt5-mingw.sh"
configure_and_test "$root/build-mingw32" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" -DREZ_BUILD_VSCODE_EXTENSION=ON \
    -DREZ_NODE="$vscode_node"
