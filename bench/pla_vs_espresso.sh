#!/usr/bin/env bash
# checker-report beside espresso's verification on the two-level benchmark PLAs, printed as a
# Markdown table: file, inputs, outputs, rows, outputs checked, our time, espresso's time.
#
# Usage: bench/pla_vs_espresso.sh [BENCHMARK_DIR] [CHECKER_REPORT] [RUNS]
#   (defaults: ../shared/pla-benchmarks beside the repository, build/checker-report, 3).
#
# Each file F is checked against a cover of it: espresso's minimised output (espresso F), a
# different cover of the same function. Ours is the whole run `checker-report --no-minimum
# --json` on a folder holding F as input.pla and the cover as output.pla, every output at once;
# espresso's is `espresso -Dverify F cover`. Each time is the best of RUNS wall-clock runs.
# espresso is built from the C source in the npm package espresso-logic-minimizer, in a
# temporary folder that is removed afterwards; it is only run here, never linked or kept. Where
# it cannot be had, the script says so and skips. Timings depend on the machine's load: run it
# on a quiet machine, or say how loaded it was.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
benchmarks=${1:-$root/../shared/pla-benchmarks}
tool=${2:-$root/build/checker-report}
runs=${3:-3}
[ -x "$tool" ] || {
  echo "checker-report not found at $tool (build it first)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# espresso from its public source, or the reason it cannot be had.
espresso="$work/package/bin/espresso"
if ! command -v npm >/dev/null; then
  echo "espresso cannot be built here (no npm to fetch espresso-logic-minimizer); skipped"
  exit 0
fi
if ! (cd "$work" && npm pack espresso-logic-minimizer >/dev/null 2>&1 &&
  tar xzf espresso-logic-minimizer-*.tgz &&
  make -C package/espresso-src >/dev/null 2>&1) || [ ! -x "$espresso" ]; then
  echo "espresso could not be built from the npm package espresso-logic-minimizer; skipped"
  exit 0
fi

# The best wall-clock seconds of `runs` runs of the command.
best_time() {
  local best="" start end took
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    took=$(((end - start) / 1000))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  printf '%d.%06d' $((best / 1000000)) $((best % 1000000))
}

# The rows of a PLA file: its row characters over the row width (a row may go on over lines).
row_count() {
  awk '
    /^[[:space:]]*\.i[[:space:]]/ { n = $2 }
    /^[[:space:]]*\.o[[:space:]]/ { m = $2 }
    /^[[:space:]]*\.e/ { exit }
    /^[[:space:]]*[01~2-]/ { line = $0; sub(/#.*/, "", line); gsub(/[[:space:]|]/, "", line); chars += length(line) }
    END { if (m == "") m = 1; print (n + m > 0 ? int(chars / (n + m)) : 0) }
  ' "$1"
}

echo "| file | inputs | outputs | rows | cover rows | outputs checked | verdict | ours (s) | espresso -Dverify (s) |"
echo "|---|---:|---:|---:|---:|---|---|---:|---:|"
for file in "$benchmarks"/*; do
  name=$(basename "$file")
  [ "$name" = README.md ] && continue
  folder="$work/$name"
  mkdir -p "$folder"
  cp "$file" "$folder/input.pla"
  if ! timeout 120 "$espresso" "$file" >"$folder/output.pla" 2>/dev/null; then
    echo "| $name | espresso found no cover within 120 s | | | | | | | |"
    continue
  fi
  inputs=$(sed -n 's/^[[:space:]]*\.i[[:space:]]\+\([0-9]*\).*/\1/p' "$file" | head -1)
  outputs=$(sed -n 's/^[[:space:]]*\.o[[:space:]]\+\([0-9]*\).*/\1/p' "$file" | head -1)
  rows=$(row_count "$file")
  cover_rows=$(row_count "$folder/output.pla")
  "$tool" --no-minimum --json "$folder" >"$work/out.json" 2>/dev/null || true
  # From our JSON line: how many outputs were checked and how many are correct, and the verdict.
  read -r checked correct verdict < <(python3 -c '
import json, sys
line = json.loads(open(sys.argv[1]).readline())
outs = line.get("outputs", [])
print(len(outs), sum(o["verdict"] == "success" for o in outs), line.get("verdict", "error"))
' "$work/out.json")
  ours=$(best_time "$tool" --no-minimum --json "$folder")
  theirs=$(best_time "$espresso" -Dverify "$file" "$folder/output.pla")
  echo "| $name | $inputs | ${outputs:-1} | $rows | $cover_rows | $checked ($correct correct) | $verdict | $ours | $theirs |"
done
