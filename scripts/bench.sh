#!/usr/bin/env bash
# Builds optimised and runs the benchmarks; prints times, the ratios the goals are stated in,
# and the memory of a loaded 10,000-entry table. Extra arguments go to Google Benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" --target config_bench
exec "$root/build-bench/bench/config_bench" "$@"
