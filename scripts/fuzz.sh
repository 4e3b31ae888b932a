#!/usr/bin/env bash
# Fuzzes the reader through the four exports with libFuzzer, AddressSanitizer and UBSan.
#   fuzz.sh [SECONDS]   (60 by default); findings are written to build-fuzz/findings/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
"$root/scripts/deps.sh" linux checks
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZ_FUZZ=ON -DBUILD_TESTING=OFF -DREZ_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$root/build-fuzz" --target config_fuzzer
corpus="$root/build-fuzz/corpus"
mkdir -p "$corpus" "$root/build-fuzz/findings"
cp -n "$root"/tests/fuzz/corpus/* "$corpus"/
"$root/build-fuzz/tests/fuzz/config_fuzzer" "$corpus" -dict="$root/tests/fuzz/onlinefileconfig.dict" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$root/build-fuzz/findings/" -print_final_stats=1
