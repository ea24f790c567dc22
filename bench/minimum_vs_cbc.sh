#!/usr/bin/env bash
# The minimum search beside a general integer-programming solver (CBC) on the same random
# functions, printed as Markdown tables.
#
# Usage: bench/minimum_vs_cbc.sh BUILD_DIR [LIMIT_SECONDS] [SEEDS] [MIN_VARS] [MAX_VARS]
#   (defaults: 60, "101 102 103", 9, 12). BUILD_DIR was configured with -DCHECKER_BENCH=ON.
#
# Both get the same objective: products first, then literals. Our time is the whole run, primes
# included, with an unlimited work budget so that only the clock stops it. CBC is given the
# covering problem of all the primes for free (written by minimum_bench --write-lp) and its own
# wall-clock time is taken. CBC is only run here, never linked (apt-get install coinor-cbc).
# Timings depend on the machine's load: run it on a quiet machine, or say how loaded it was.
set -euo pipefail

build=${1:?usage: minimum_vs_cbc.sh BUILD_DIR [LIMIT] [SEEDS] [MIN_VARS] [MAX_VARS]}
limit=${2:-60}
seeds=${3:-101 102 103}
min_vars=${4:-9}
max_vars=${5:-12}
bench="$build/bench/minimum_bench"
command -v cbc >/dev/null || {
  echo "cbc not found (apt-get install coinor-cbc)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows="$work/rows"
: >"$rows"
for n in $(seq "$min_vars" "$max_vars"); do
  for seed in $seeds; do
    # Ours: one row of minimum_bench's table, split at the bars.
    line=$("$bench" --limit "$limit" --budget 18446744073709551615 --min-vars "$n" \
      --max-vars "$n" --seed "$seed" | grep -E "^\| $n \| $seed \|")
    IFS='|' read -r _ _ _ ones dc primes _ products literals _ _ proven _ _ _ seconds _ <<<"$line"
    "$bench" --write-lp "$work" --min-vars "$n" --max-vars "$n" --seed "$seed"
    lp="$work/n${n}_s${seed}.lp"
    log="$work/cbc.log"
    # CBC's own limit counts processor time: on a busy machine the clock stops it too.
    # CBC_LOGS=DIR keeps its logs there and reads them back on the next run (CBC's side does
    # not change when ours does).
    kept="${CBC_LOGS:-}/n${n}_s${seed}_${limit}s.log"
    if [ -n "${CBC_LOGS:-}" ] && [ -f "$kept" ]; then
      cp "$kept" "$log"
    else
      timeout "$((${limit%.*} + 5))" cbc "$lp" sec "$limit" solve quit >"$log" 2>&1 || true
      if [ -n "${CBC_LOGS:-}" ]; then mkdir -p "$CBC_LOGS" && cp "$log" "$kept"; fi
    fi
    big=$(sed -n 's/^\\ products x \([0-9]*\) + literals$/\1/p' "$lp")
    cbc_seconds=$(sed -n 's/.*(Wallclock seconds): *\([0-9.]*\).*/\1/p' "$log" | tail -1)
    objective=$(sed -n 's/^Objective value: *\([0-9.]*\).*/\1/p' "$log" | tail -1)
    cbc_proven=no
    grep -q "^Result - Optimal solution found" "$log" && cbc_proven=yes
    cbc_products=-
    cbc_literals=-
    if [ -n "$objective" ]; then
      whole=$(printf '%.0f' "$objective")
      cbc_products=$((whole / big))
      cbc_literals=$((whole % big))
    fi
    echo "$n $seed $ones $dc $primes $products $literals $proven $seconds $cbc_products" \
      "$cbc_literals $cbc_proven ${cbc_seconds:-$limit}" >>"$rows"
    rm -f "$lp"
  done
done

awk -v limit="$limit" '
function within(p, s, t) { return p == "yes" && s + 0 <= t }
{
  n = $1; key[NR] = $0
  ours_p = $8; ours_s = $9; cbc_p = $12; cbc_s = $13
  count[n]++
  if (within(ours_p, ours_s, 1)) o1[n]++
  if (within(ours_p, ours_s, 10)) o10[n]++
  if (within(ours_p, ours_s, limit)) oL[n]++
  if (within(cbc_p, cbc_s, 1)) c1[n]++
  if (within(cbc_p, cbc_s, 10)) c10[n]++
  if (within(cbc_p, cbc_s, limit)) cL[n]++
  if (cbc_p == "yes") {
    # Unproven by us: the whole limit counts, so the ratio is at least what it shows.
    r = (ours_s < 0.01 ? 0.01 : ours_s) / (cbc_s < 0.01 ? 0.01 : cbc_s)
    ratio[++m] = r; ratio_of[NR] = sprintf("%s%.2f", ours_p == "yes" ? "" : ">", r)
  } else ratio_of[NR] = "-"
  if (n < lo || lo == "") lo = n
  if (n > hi) hi = n
}
END {
  print "| n | seed | ones | dc | primes | ours: products / literals | proven | s | CBC: products / literals | proven | s | ours / CBC |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for (i = 1; i <= NR; i++) {
    split(key[i], f, " ")
    printf "| %s | %s | %s | %s | %s | %s / %s | %s | %.2f | %s / %s | %s | %.2f | %s |\n",
      f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], ratio_of[i]
  }
  print ""
  header = "| proven within 1 s / 10 s / " limit " s |"; line = "|---|"
  ours = "| this report |"; cbc = "| CBC on the primes |"
  for (n = lo; n <= hi; n++) {
    header = header " n = " n " (" count[n] ") |"; line = line "---|"
    ours = ours sprintf(" %d / %d / %d |", o1[n], o10[n], oL[n])
    cbc = cbc sprintf(" %d / %d / %d |", c1[n], c10[n], cL[n])
  }
  print header; print line; print ours; print cbc
  # Median and worst ratio over the functions CBC proves.
  for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (ratio[j] < ratio[i]) { t = ratio[i]; ratio[i] = ratio[j]; ratio[j] = t }
  if (m > 0) printf "\nTime ours / CBC over the %d functions CBC proves: median %.2f, worst %.2f\n",
    m, (m % 2 ? ratio[(m + 1) / 2] : (ratio[m / 2] + ratio[m / 2 + 1]) / 2), ratio[m]
}' "$rows"
