#!/usr/bin/env bash
# Instructions of one first load and of one DOM parse alone of the same add-on, each after a
# warm-up round, by callgrind: first_load_instructions.sh FIRST_LOAD ENTRIES ICONS
# prints "LOAD PARSE". The two run side by side. glibc's fast bins are off: with them, where the
# allocator happens to consolidate the chunks of the previous round's DOM, inside the measured
# round or after it, moves a figure by as much as a twentieth.
set -euo pipefail
first_load=$1 entries=$2 icons=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pids=()
for operation in load parse; do
    GLIBC_TUNABLES=glibc.malloc.mxfast=0 valgrind --tool=callgrind --instr-atstart=no \
        --callgrind-out-file="$out/$operation" \
        "$first_load" "$entries" "$icons" --only "$operation" --rounds 1 >"$out/$operation.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=$?
done
if [ "$status" != 0 ]; then
    cat "$out"/*.log >&2
    exit "$status"
fi
echo "$(sed -n 's/^totals: //p' "$out/load") $(sed -n 's/^totals: //p' "$out/parse")"
