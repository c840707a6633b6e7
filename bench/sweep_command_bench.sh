#!/usr/bin/env bash
# Times `loopcalc sweep` of 1,000,000 rows into a CSV file as a whole process: the worked design
# (T entry) from 10 Hz to 100 kHz with 249999.6 steps per decade, which gives steps 0 to 999999.
#
# Usage: bench/sweep_command_bench.sh [path/to/loopcalc] [runs]
#   The binary defaults to build/bin/loopcalc (an optimised build: `make build`).
set -euo pipefail

binary=$(realpath "${1:-build/bin/loopcalc}")
runs=${2:-5}
rows=1000000

if [[ ! -x $binary ]]; then
  echo "sweep_command_bench: no program at $binary (build it first, or give its path)" >&2
  exit 2
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

best=""
for ((run = 1; run <= runs; run++)); do
  start=$(now_ms)
  "$binary" sweep --t 1.92117E-03,3.1831E-04,6.592413E-05 --k1 6283185 --k2 .5 --n 100 \
    --t0 1E-9 --t4 1E-9 --a0 1E6 --from 10 --to 1E5 --per-decade 249999.6 >"$folder/sweep.csv"
  end=$(now_ms)
  written=$(($(wc -l <"$folder/sweep.csv") - 1))
  if [[ $written -ne $rows ]]; then
    echo "sweep_command_bench: $written rows written, expected $rows" >&2
    exit 1
  fi
  elapsed=$((end - start))
  echo "run $run: $rows rows in $elapsed ms ($(($(stat -c %s "$folder/sweep.csv") / 1000000)) MB)"
  if [[ -z $best || $elapsed -lt $best ]]; then best=$elapsed; fi
done
echo "best of $runs: $best ms for $rows rows (loopcalc sweep to a CSV file)"
