#!/usr/bin/env bash
# Installs the SARIF Multitool, which validates check's SARIF reports, from the npm registry into
# a cache outside the clone (once per lock file: tests/tools/sarif-multitool/package-lock.json),
# and prints the path of its program. Validating needs no network; the first install does.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lock="$root/tests/tools/sarif-multitool/package-lock.json"
hash=$(sha256sum "$lock" | cut -c1-8)
# tests/tools/CMakeLists.txt looks for it there by the same name.
cache="$HOME/.cache/rezurodizuvezuzozar/sarif-multitool-$hash"
program="$cache/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool"

if [ ! -x "$program" ]; then
    command -v npm >/dev/null || { echo "sarif-multitool.sh: needs npm (Debian's npm package)" >&2; exit 1; }
    echo "==> Installing the SARIF Multitool into $cache" >&2
    rm -rf "$cache.partial"
    mkdir -p "$cache.partial"
    cp "$root/tests/tools/sarif-multitool/package.json" "$lock" "$cache.partial/"
    # Its one install script only marks the program executable, as done here.
    (cd "$cache.partial" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
    chmod u+x "$cache.partial/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool"
    rm -rf "$cache"
    mv "$cache.partial" "$cache"
fi
echo "$program"
