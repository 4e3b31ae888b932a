#!/usr/bin/env bash
# Builds optimised and runs the benchmarks:
#  - the worst files the reader accepts, each loaded in a process of its own with its time and
#    peak memory, on Linux and in the 32-bit DLL under Wine;
#  - the host's first load against the DOM parse of the same file alone: on Linux by
#    instructions (callgrind, which the machine's load does not move) and by wall time, with
#    the icons in res, in the install folder or in neither; in the DLL under Wine by wall time,
#    with the icons in the add-on folder of an installation that InstallRoot names;
#  - the language server over stdio on 1,000 entries: didChange to publishDiagnostics beside the
#    check of the same text in process, hover and completion, its peak memory after 100 and
#    after 10,000 edits (REZ_BENCH_LSP_EDITS=N for another count; about 3 minutes on 2 cores);
#  - the Google Benchmark suite, with the ratios to its baselines and the memory of a table.
# REZ_BENCH_WINE=0 skips Wine. Extra arguments go to Google Benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/environment.sh"
"$root/scripts/deps.sh" linux checks
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" --target config_bench worst_shapes first_load lsp_bench onlinefileconfig
bench="$root/build-bench/bench"

echo "== The worst accepted files, 64-bit Linux"
shapes=$("$bench/worst_shapes" --list)
for shape in $shapes; do
    "$bench/worst_shapes" "$shape"
done

# Instructions of one round of an operation, warm-up excluded.
instructions() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
        "$bench/first_load" "$@" --rounds 1 >/dev/null 2>&1
    sed -n 's/^totals: //p' "$out"
    rm -f "$out"
}

echo "== First load / DOM parse alone, 10,000 entries, 64-bit Linux, by instructions (goal <= 1.3)"
for icons in res install neither; do
    load=$(instructions 10000 "$icons" --only load)
    parse=$(instructions 10000 "$icons" --only parse)
    awk -v icons="$icons" -v load="$load" -v parse="$parse" 'BEGIN {
        printf "  icons %-7s first load %6.0f M, DOM parse alone %6.0f M, ratio %.2f\n",
               icons, load / 1e6, parse / 1e6, load / parse }'
done
echo "== The same by wall time"
for icons in res install neither; do
    "$bench/first_load" 10000 "$icons"
done

if [ "${REZ_BENCH_WINE:-1}" != 0 ]; then
    "$root/scripts/deps.sh" windows
    "$root/scripts/qt5-mingw.sh"
    mingw="$root/build-mingw32-bench"
    cmake -S "$root" -B "$mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
    cmake --build "$mingw" --target worst_shapes first_load
    # A prefix of the benchmarks' own: its registry is theirs to write.
    rez_use_wine "$mingw/wineprefix"
    installation="$mingw/installation"
    mkdir -p "$installation"
    wine reg add 'HKCU\Software\Morvane\Quire\6.0\Common' /v InstallRoot /t REG_SZ \
        /d "Z:${installation//\//\\}" /f /reg:32 >/dev/null
    echo "== The worst accepted files, the 32-bit DLL under Wine"
    for shape in $shapes; do
        wine "$mingw/bin/worst_shapes.exe" "$shape" | tr -d '\r'
    done
    echo "== First load / DOM parse alone, the 32-bit DLL under Wine, icons in the installation" \
         "that InstallRoot names (goals: <= 4 at 10 entries, <= 3 at 1,000)"
    for entries in 10 1000; do
        wine "$mingw/bin/first_load.exe" "$entries" install --install-folder "Z:$installation/quire6" \
            | tr -d '\r'
    done
fi

"$bench/lsp_bench" "$root/build-bench/tools/onlinefileconfig/onlinefileconfig" --edits "${REZ_BENCH_LSP_EDITS:-10000}"

exec "$bench/config_bench" "$@"
