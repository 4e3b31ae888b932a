#!/usr/bin/env bash
# Builds optimised and runs the benchmarks:
#  - the worst files the reader accepts, each loaded in a process of its own with its time and
#    peak memory beside their goals (10 s; 512 MB on Linux, 320 MB in the 32-bit DLL), on Linux
#    and in the DLL under Wine: the limits on nodes, attributes and the table, and the icon names
#    that cost the most to look up (runs of "..", walks through links);
#  - the icon bundles that cost the most: SetResPath and the host's lookups after it, and
#    SetResPath against Qt's own registration of the file by its path, on Linux and under Wine;
#  - the host's first load against the DOM parse of the same file alone: on Linux by
#    instructions (callgrind, which the machine's load does not move; bench/first_load_guard.sh
#    holds the tests to the README's figure) beside wall time, with the icons in res, in the
#    install folder, in neither, or each entry's its own; in the DLL under Wine by wall time,
#    with the icons in the add-on folder of an installation that InstallRoot names, also beside
#    the parse with the icon probes of every entry;
#  - check, its text report and its suggestions on the shapes where two sizes could multiply (an
#    icon per entry, many files in res, missing resource paths against a large bundle, one long
#    line) beside the library's load of the same folder, and from a tenth of the size; and what
#    decoding every icon as the host would costs check beside that load, which decodes none;
#  - the language server over stdio on 1,000 entries: didChange to publishDiagnostics beside the
#    check of the same text in process, hover and completion, its peak memory after 100 and
#    after 10,000 edits (REZ_BENCH_LSP_EDITS=N for another count; about 3 minutes on 2 cores),
#    what the costliest bodies it reads take (goal <= 6 times their size), and what an open
#    document takes: 10,000 of 10 KB opened, (peak - idle) / 10,000 (goal <= 4 times its size);
#  - the Google Benchmark suite, with the ratios to its baselines and the memory of a table.
# REZ_BENCH_WINE=0 skips Wine. Extra arguments go to Google Benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/environment.sh"
"$root/scripts/deps.sh" linux checks
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" --target config_bench worst_shapes bundle_shapes first_load tool_cost lsp_bench \
    onlinefileconfig
bench="$root/build-bench/bench"

# The add-on folder of the link shapes: res/s and res/t lead back to res, each by a walk of
# 2,046 components ("./././…", 4,093 characters).
links="$root/build-bench/links"
mkdir -p "$links/res"
walk=$(printf './%.0s' $(seq 2046)).
for link in s t; do
    ln -sfn "$walk" "$links/res/$link"
done

# SHAPE [links] lines from worst_shapes --list; runs each with "$@" before it.
run_shapes() {
    local shape needs
    while read -r shape needs; do
        if [ "$needs" = links ]; then
            "$@" "$shape" "$links_arg"
        else
            "$@" "$shape"
        fi
    done <<<"$shapes"
}

echo "== The worst accepted files, 64-bit Linux"
shapes=$("$bench/worst_shapes" --list)
links_arg=$links
run_shapes "$bench/worst_shapes"
echo "== The costliest icon bundles, 64-bit Linux"
for shape in $("$bench/bundle_shapes" --list); do
    "$bench/bundle_shapes" "$shape"
done

echo "== First load / DOM parse alone, 64-bit Linux, by instructions (goal <= 1.15 at 10,000" \
     "entries, and 1,000 to 10,000 entries <= 10.5 times), beside wall time"
for icons in res install neither own; do
    read -r load parse < <("$root/bench/first_load_instructions.sh" "$bench/first_load" 10000 "$icons")
    read -r load1000 parse1000 < <("$root/bench/first_load_instructions.sh" "$bench/first_load" 1000 "$icons")
    awk -v icons="$icons" -v load="$load" -v parse="$parse" -v load1000="$load1000" 'BEGIN {
        printf "  icons %-7s first load %6.0f M, DOM parse alone %6.0f M, ratio %.3f; growth from 1,000 entries %.2f\n",
               icons, load / 1e6, parse / 1e6, load / parse, load / load1000 }'
    echo -n "    wall time: "
    "$bench/first_load" 10000 "$icons"
done

# Instructions of the tool's operation, warm-up excluded: tool_cost SIZE OPERATION [ARGS...]. As
# for the first load, glibc's fast bins off (bench/first_load_instructions.sh says why).
tool_instructions() {
    local out
    out=$(mktemp)
    GLIBC_TUNABLES=glibc.malloc.mxfast=0 valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
        "$bench/tool_cost" "$@" --rounds 1 >/dev/null 2>&1
    sed -n 's/^totals: //p' "$out"
    rm -f "$out"
}

echo "== check and preview / the library's first load, a diagnostic on every entry, 64-bit Linux," \
     "by instructions (goal <= 3 at 10,000 entries, and linear)"
for entries in 1000 10000; do
    load=$(tool_instructions "$entries" load)
    check=$(tool_instructions "$entries" check)
    preview=$(tool_instructions "$entries" preview)
    awk -v n="$entries" -v load="$load" -v check="$check" -v preview="$preview" 'BEGIN {
        printf "  %6d entries: load %6.0f M, check %6.0f M (%.2f), preview %6.0f M (%.2f); per entry: load %.0f, check %.0f, preview %.0f\n",
               n, load / 1e6, check / 1e6, check / load, preview / 1e6, preview / load, load / n, check / n, preview / n }'
done
echo "== The same by wall time"
for entries in 1000 10000; do
    for operation in load check preview; do
        "$bench/tool_cost" "$entries" "$operation"
    done
done

echo "== The shapes where two sizes could multiply / the library's first load of the same folder" \
     "(the language server's: / one check of the same text), 64-bit Linux, by instructions (goals:" \
     "<= 3 at the whole size, <= 12x from a tenth of it)"
# SHAPE OPERATION BASELINE TENTH WHOLE
while read -r shape operation baseline tenth whole what; do
    base=$(tool_instructions "$whole" "$baseline" --shape "$shape")
    small=$(tool_instructions "$tenth" "$operation" --shape "$shape")
    large=$(tool_instructions "$whole" "$operation" --shape "$shape")
    awk -v what="$what" -v operation="$operation" -v baseline="$baseline" -v base="$base" -v small="$small" \
        -v large="$large" 'BEGIN {
        printf "  %-52s %-7s %7.0f M, %s %6.0f M, ratio %.2f; from a tenth %.1fx\n",
               what, operation, large / 1e6, baseline, base / 1e6, large / base, large / small }'
done <<'SHAPES'
icons check load 300 3000 3,000 entries, an icon each in res/icons
suggestions check load 10000 100000 100 missing resource paths, a bundle of 100,000
one-line report load 2000 20000 20,000 entries on one line, a warning each
replaced publish check 2000 20000 20,000 entries on one line, half replaced further on
flags edits check 2000 20000 20,000 changes in one didChange
decoding check load 1000 10000 10,000 entries, each decoding its own 32x32 PNG (no goal: the load decodes none)
SHAPES
echo "== 200 entries beside files in res, each naming one, by wall time (goal: check <= 3x the load)"
for files in 10000 100000; do
    "$bench/tool_cost" "$files" load --shape res-files
    "$bench/tool_cost" "$files" check --shape res-files
done

if [ "${REZ_BENCH_WINE:-1}" != 0 ]; then
    "$root/scripts/deps.sh" windows
    "$root/scripts/qt5-mingw.sh"
    mingw="$root/build-mingw32-bench"
    cmake -S "$root" -B "$mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
    cmake --build "$mingw" --target worst_shapes bundle_shapes first_load
    # A prefix of the benchmarks' own: its registry is theirs to write.
    rez_use_wine "$mingw/wineprefix"
    installation="$mingw/installation"
    mkdir -p "$installation"
    wine reg add 'HKCU\Software\Morvane\Quire\6.0\Common' /v InstallRoot /t REG_SZ \
        /d "Z:${installation//\//\\}" /f /reg:32 >/dev/null
    echo "== The worst accepted files, the 32-bit DLL under Wine"
    links_arg="Z:$links"
    wine_run() { wine "$@" | tr -d '\r'; }
    run_shapes wine_run "$mingw/bin/worst_shapes.exe"
    echo "== The costliest icon bundles, the 32-bit DLL under Wine"
    for shape in $("$bench/bundle_shapes" --list); do
        wine "$mingw/bin/bundle_shapes.exe" "$shape" | tr -d '\r'
    done
    echo "== First load / DOM parse alone and / the parse with every entry's icon probes, the 32-bit" \
         "DLL under Wine, icons in the installation that InstallRoot names (goals beside the probes:" \
         "<= 1.5 at 10 entries, <= 1.0 at 1,000)"
    for entries in 10 1000; do
        wine "$mingw/bin/first_load.exe" "$entries" install --install-folder "Z:$installation/quire6" \
            | tr -d '\r'
    done
fi

"$bench/lsp_bench" "$root/build-bench/tools/onlinefileconfig/onlinefileconfig" --edits "${REZ_BENCH_LSP_EDITS:-10000}"

exec "$bench/config_bench" "$@"
