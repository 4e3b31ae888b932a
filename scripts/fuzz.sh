#!/usr/bin/env bash
# Fuzzes the reader through the four exports, and the icon bundle check, with libFuzzer,
# AddressSanitizer and UBSan.
#   fuzz.sh [SECONDS]   each target for SECONDS (60 by default); findings go to build-fuzz/findings/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
"$root/scripts/deps.sh" linux checks
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZ_FUZZ=ON -DBUILD_TESTING=OFF -DREZ_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" \
    -DREZ_WARNINGS_AS_ERRORS="${REZ_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$root/build-fuzz" --target config_fuzzer bundle_fuzzer
mkdir -p "$root/build-fuzz/findings"

# The configuration file through the four exports.
corpus="$root/build-fuzz/corpus"
mkdir -p "$corpus"
cp -n "$root"/tests/fuzz/corpus/* "$corpus"/
"$root/build-fuzz/tests/fuzz/config_fuzzer" "$corpus" -dict="$root/tests/fuzz/onlinefileconfig.dict" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$root/build-fuzz/findings/config-" -print_final_stats=1

# The icon bundle check, seeded with real rcc output: plain, compressed and the sample's icons.
bundles="$root/build-fuzz/bundles"
mkdir -p "$bundles"
rcc=/usr/lib/qt5/bin/rcc
for qrc in "$root"/tests/config/data/*.qrc "$root"/examples/sampleaddon/res/icon.qrc; do
    "$rcc" -binary --compress-algo zlib "$qrc" -o "$bundles/$(basename "$qrc" .qrc).rcc"
done
"$root/build-fuzz/tests/fuzz/bundle_fuzzer" "$bundles" -max_total_time="$seconds" -max_len=16384 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$root/build-fuzz/findings/bundle-" -print_final_stats=1
