#!/usr/bin/env bash
# Builds the library and shows the file-type table that an add-on folder yields
# (the bundled sample add-on when no folder is given).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build"
exec "$root/build/examples/onlinefilehost" "$@"
