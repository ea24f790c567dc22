#!/usr/bin/env bash
# The minimum search beside two general integer-programming solvers, CBC and HiGHS (through
# SciPy's milp), on the same functions, printed as Markdown tables.
#
# Usage: bench/minimum_vs_cbc.sh BUILD_DIR [LIMIT_SECONDS] [SEEDS] [MIN_VARS] [MAX_VARS]
#   (defaults: 60, "101 102 103", 9, 12). BUILD_DIR was configured with -DCHECKER_BENCH=ON.
#   PLAS="FILE:OUTPUT ..." adds single outputs of PLA files (at most 16 inputs).
#
# All get the same objective: products first, then literals. Our time is the whole run, primes
# included, with an unlimited work budget so that only the clock stops it; the search's own time
# (the whole run less the primes, timed alone) is what compares with the peers, who are given the
# covering problem of all the primes for free (written by minimum_bench --write-lp) and whose own
# wall-clock time is taken. Times under 1 ms count as 1 ms in the ratios (CBC reports hundredths
# of a second). HiGHS is asked for no relative gap, so that "proven" means the same for all. They are only run here, never linked (apt-get install
# coinor-cbc python3-scipy; a peer that is missing shows as "-").
# Timings depend on the machine's load: run it on a quiet machine, or say how loaded it was.
set -euo pipefail

build=${1:?usage: minimum_vs_cbc.sh BUILD_DIR [LIMIT] [SEEDS] [MIN_VARS] [MAX_VARS]}
limit=${2:-60}
seeds=${3:-101 102 103}
min_vars=${4:-9}
max_vars=${5:-12}
bench="$build/bench/minimum_bench"
here=$(cd "$(dirname "$0")" && pwd)
have_cbc=no
command -v cbc >/dev/null && have_cbc=yes
have_highs=no
/usr/bin/python3 -c "import scipy.optimize" 2>/dev/null && have_highs=yes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=()
for n in $(seq "$min_vars" "$max_vars"); do
  for seed in $seeds; do cases+=("$n $seed -"); done
done
for pla_output in ${PLAS:-}; do
  cases+=("- ${pla_output##*:} ${pla_output%:*}")
done

rows="$work/rows"
: >"$rows"
for one_case in "${cases[@]}"; do
  read -r n seed pla <<<"$one_case"
  if [ "$pla" = - ]; then
    source=(--min-vars "$n" --max-vars "$n" --seed "$seed")
    name="$n"
  else
    source=(--pla "$pla" --output "$seed")
    name=$(basename "$pla")
  fi
  # Ours: one row of minimum_bench's table, split at the bars.
  line=$("$bench" --limit "$limit" --budget 18446744073709551615 --primes-time "${source[@]}" |
    grep -E "^\| [0-9]+ \| $seed \|")
  IFS='|' read -r _ vars _ ones dc primes _ products literals _ _ proven _ _ _ seconds primes_seconds _ \
    <<<"$line"
  search_seconds=$(awk -v a="$seconds" -v b="$primes_seconds" 'BEGIN { d = a - b; printf "%.3f", d < 0 ? 0 : d }')
  vars=${vars// /}
  "$bench" --write-lp "$work" "${source[@]}"
  lp="$work/n${vars}_s${seed}.lp"
  big=$(sed -n 's/^\\ products x \([0-9]*\) + literals$/\1/p' "$lp")
  split() { # objective -> "products / literals"
    if [ -n "$1" ] && [ "$1" != - ]; then
      whole=$(printf '%.0f' "$1")
      echo "$((whole / big)) $((whole % big))"
    else echo "- -"; fi
  }
  cbc_proven=- cbc_seconds=$limit cbc_objective=-
  if [ $have_cbc = yes ]; then
    log="$work/cbc.log"
    # CBC's own limit counts processor time: on a busy machine the clock stops it too.
    timeout "$((${limit%.*} + 5))" cbc "$lp" sec "$limit" solve quit >"$log" 2>&1 || true
    cbc_seconds=$(sed -n 's/.*(Wallclock seconds): *\([0-9.]*\).*/\1/p' "$log" | tail -1)
    cbc_objective=$(sed -n 's/^Objective value: *\([0-9.]*\).*/\1/p' "$log" | tail -1)
    cbc_proven=no
    grep -q "^Result - Optimal solution found" "$log" && cbc_proven=yes
  fi
  highs_proven=- highs_seconds=$limit highs_objective=-
  if [ $have_highs = yes ]; then
    read -r highs_proven highs_objective highs_seconds < <(timeout "$((${limit%.*} + 30))" \
      /usr/bin/python3 "$here/highs_on_lp.py" "$lp" "$limit" || echo "no - $limit")
  fi
  echo "$name $seed $ones $dc $primes $products $literals $proven $seconds $search_seconds" \
    "$(split "$cbc_objective") $cbc_proven ${cbc_seconds:-$limit}" \
    "$(split "$highs_objective") $highs_proven ${highs_seconds:-$limit}" >>"$rows"
  rm -f "$lp"
done

awk -v limit="$limit" '
{
  key[NR] = $0
  ours_p = $8; ours_s = $10; cbc_p = $13; cbc_s = $14; highs_p = $17; highs_s = $18
  if (ours_p == "yes") ours_n++
  if (cbc_p == "yes") cbc_n++
  if (highs_p == "yes") highs_n++
  peer = -1
  if (cbc_p == "yes") peer = cbc_s
  if (highs_p == "yes" && (peer < 0 || highs_s < peer)) peer = highs_s
  if (peer >= 0) {
    peer_n++
    if (ours_p == "yes") both++
    # Unproven by us: the whole limit counts, so the ratio is at least what it shows.
    r = (ours_s < 0.001 ? 0.001 : ours_s) / (peer < 0.001 ? 0.001 : peer)
    ratio[++m] = r; ratio_of[NR] = sprintf("%s%.2f", ours_p == "yes" ? "" : ">", r)
  } else ratio_of[NR] = "-"
}
END {
  print "| function | seed / output | ones | dc | primes | ours: products / literals | proven | whole run, s | search, s | CBC | proven | s | HiGHS | proven | s | ours (search) / faster peer |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  for (i = 1; i <= NR; i++) {
    split(key[i], f, " ")
    printf "| %s | %s | %s | %s | %s | %s / %s | %s | %.3f | %.3f | %s / %s | %s | %s | %s / %s | %s | %s | %s |\n",
      f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15], f[16], f[17], f[18], ratio_of[i]
  }
  printf "\nProven within %s s: ours %d, CBC %d, HiGHS %d of %d; ours of the %d a peer proves: %d\n",
    limit, ours_n, cbc_n, highs_n, NR, peer_n, both
  for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (ratio[j] < ratio[i]) { t = ratio[i]; ratio[i] = ratio[j]; ratio[j] = t }
  if (m > 0) printf "Search time ours / the faster peer over those: median %.2f, worst %s%.2f\n",
    (m % 2 ? ratio[(m + 1) / 2] : (ratio[m / 2] + ratio[m / 2 + 1]) / 2), (m == both ? "" : ">"), ratio[m]
}' "$rows"
