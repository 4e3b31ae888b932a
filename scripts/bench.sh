#!/usr/bin/env bash
# Builds optimised and runs the benchmarks; prints times, the ratios the goals are stated in,
# and the memory of a loaded 10,000-entry table. Before them, the worst files the reader
# accepts, each loaded in a process of its own with its time and peak memory: on Linux and,
# in the 32-bit DLL, under Wine (REZ_BENCH_WINE=0 skips that). Extra arguments go to Google
# Benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" --target config_bench worst_shapes

echo "== The worst accepted files, 64-bit Linux"
shapes=$("$root/build-bench/bench/worst_shapes" --list)
for shape in $shapes; do
    "$root/build-bench/bench/worst_shapes" "$shape"
done

if [ "${REZ_BENCH_WINE:-1}" != 0 ]; then
    "$root/scripts/deps.sh" windows
    "$root/scripts/qt5-mingw.sh"
    mingw="$root/build-mingw32-bench"
    cmake -S "$root" -B "$mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
    cmake --build "$mingw" --target worst_shapes
    qt=${REZ_QT_MINGW_PREFIX:-$HOME/.cache/rezurodizuvezuzozar/qt5-i686-mingw}
    runtime=$(dirname "$(i686-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPREFIX="$mingw/wineprefix" WINEARCH=win64 WINEDEBUG=-all
    # Without WINEPATH: a prefix created with one set never gets its own system folder.
    [ -d "$WINEPREFIX" ] || wineboot --init
    export WINEPATH="Z:$runtime\\;Z:/usr/i686-w64-mingw32/lib\\;Z:$qt/bin\\;"
    echo "== The worst accepted files, the 32-bit DLL under Wine"
    for shape in $shapes; do
        wine "$mingw/bin/worst_shapes.exe" "$shape" | tr -d '\r'
    done
fi

exec "$root/build-bench/bench/config_bench" "$@"
