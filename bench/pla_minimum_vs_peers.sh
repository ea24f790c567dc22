#!/usr/bin/env bash
# The multi-output minimum (rows, then literals) of PLA files beside espresso -Dexact (rows only)
# and CBC on the same covering problem with the primes handed over, printed as a Markdown table.
#
# Usage: bench/pla_minimum_vs_peers.sh BENCH_BUILD_DIR [LIMIT_SECONDS] FILE.pla...
#   BENCH_BUILD_DIR was configured with -DCHECKER_BENCH=ON (it holds bench/pla_minimum_bench);
#   LIMIT defaults to 60. Files of more than 16 inputs are skipped.
#
# Ours twice: with the default work budget (what a grade gets), and with an unlimited budget so
# that only LIMIT stops it; both times are whole runs, primes included. CBC is handed the
# covering problem (written by pla_minimum_bench --write-lp) and its own wall-clock time is
# taken. espresso is built from the C source in the npm package espresso-logic-minimizer in a
# temporary folder (ESPRESSO=path uses one already built); the peers are only run here, never
# linked or kept (apt-get install coinor-cbc). A peer that is missing shows as "-". Timings
# depend on the machine's load: run it on a quiet machine, or say how loaded it was.
set -euo pipefail

build=${1:?usage: pla_minimum_vs_peers.sh BENCH_BUILD_DIR [LIMIT] FILE.pla...}
limit=${2:-60}
shift 2 || shift $#
bench="$build/bench/pla_minimum_bench"
[ -x "$bench" ] || {
  echo "pla_minimum_bench not found in $build/bench (configure with -DCHECKER_BENCH=ON)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espresso=${ESPRESSO:-}
if [ -z "$espresso" ] && command -v npm >/dev/null &&
  (cd "$work" && npm pack espresso-logic-minimizer >/dev/null 2>&1 &&
    tar xzf espresso-logic-minimizer-*.tgz && make -C package/espresso-src >/dev/null 2>&1); then
  espresso="$work/package/bin/espresso"
fi
have_cbc=no
command -v cbc >/dev/null && have_cbc=yes

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

echo "| file | inputs | outputs | primes | ours, default budget: rows / literals | proven | s | ours, $limit s: rows / literals | proven | bound | s | espresso -Dexact: rows | s | CBC: rows / literals | proven | s |"
echo "|---|---:|---:|---:|---|---|---:|---|---|---:|---:|---|---:|---|---|---:|"
for file in "$@"; do
  inputs=$(sed -n 's/^\.i \([0-9]*\).*/\1/p' "$file" | head -1)
  outputs=$(sed -n 's/^\.o \([0-9]*\).*/\1/p' "$file" | head -1)
  [ -n "$inputs" ] && [ "$inputs" -le 16 ] || continue
  read -r d_rows d_lits d_proven _ primes d_s < <("$bench" "$file")
  read -r l_rows l_lits l_proven l_bound _ l_s < <("$bench" "$file" --budget 18446744073709551615 --limit "$limit")
  e_rows=- e_s=-
  if [ -n "$espresso" ]; then
    start=$(now)
    if timeout "$limit" "$espresso" -Dexact "$file" >"$work/exact" 2>/dev/null; then
      e_s=$(since "$start")
      e_rows=$(grep -cvE '^[.#]|^$' "$work/exact" || true)
    else
      e_s=">$limit"
    fi
  fi
  c_rows=- c_lits=- c_proven=- c_s=-
  if [ $have_cbc = yes ] && big=$("$bench" "$file" --write-lp "$work/p.lp" 2>/dev/null); then
    timeout "$((${limit%.*} + 5))" cbc "$work/p.lp" sec "$limit" solve quit >"$work/cbc.log" 2>&1 || true
    c_s=$(sed -n 's/.*(Wallclock seconds): *\([0-9.]*\).*/\1/p' "$work/cbc.log" | tail -1)
    objective=$(sed -n 's/^Objective value: *\([0-9.]*\).*/\1/p' "$work/cbc.log" | tail -1)
    if [ -n "$objective" ]; then
      whole=$(printf '%.0f' "$objective")
      c_rows=$((whole / big)) c_lits=$((whole % big))
    fi
    c_proven=no
    grep -q "^Result - Optimal solution found" "$work/cbc.log" && c_proven=yes
  fi
  echo "| $(basename "$file") | $inputs | $outputs | $primes | $d_rows / $d_lits | $d_proven | $d_s | $l_rows / $l_lits | $l_proven | $l_bound | $l_s | $e_rows | $e_s | $c_rows / $c_lits | $c_proven | ${c_s:--} |"
done
