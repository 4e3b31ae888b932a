#!/usr/bin/env bash
# Fails when the first load at 10,000 entries, icons in res, costs more than 0.05 above the
# ratio to the DOM parse alone that the README records, by instructions (callgrind), which a
# busy machine does not move: first_load_guard.sh FIRST_LOAD README
set -euo pipefail
first_load=$1 readme=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
recorded=$(sed -n 's/^| 64-bit Linux, 10,000, instructions *| res *| \([0-9.]*\) .*/\1/p' "$readme")
if [ -z "$recorded" ]; then
    echo "no ratio for 10,000 entries, icons in res, in $readme" >&2
    exit 1
fi
read -r load parse < <("$here/first_load_instructions.sh" "$first_load" 10000 res)
awk -v load="$load" -v parse="$parse" -v recorded="$recorded" 'BEGIN {
    ratio = load / parse
    printf "first load %.0f M instructions, DOM parse alone %.0f M: ratio %.3f, recorded %s, allowed up to %.2f\n",
           load / 1e6, parse / 1e6, ratio, recorded, recorded + 0.05
    exit !(ratio <= recorded + 0.05)
}'
