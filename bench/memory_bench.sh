#!/bin/sh
# Peak memory (maximum resident set, as /usr/bin/time -v reports it) and CPU seconds (user and
# system: on a shared machine the wall clock says more about the other processes) of the checker
# and of checker-report in each of its forms, on generated output.txt files of a given size at 0,
# 1 and 16 variables. Prints a Markdown table. The files go to a scratch folder that is removed at the
# end (give one on a disk with room: each file is SIZE megabytes).
#
#   bench/memory_bench.sh BUILD_DIR SIZE_MB [SCRATCH_DIR]
#
# The files: 0 variables, lines "a" (every character is a product), and input.txt empty, so that
# every product covers the one zero; 1 variable, products a, a' and 1 in turn, and the function
# a' (a covers the zero 1); 16 variables, random products (each variable plain, complemented or
# absent alike) and a random function (each minterm a one with probability 1/2), so that most
# products cover zeros. The report runs with --no-minimum: this measures the report, not the
# minimum search.
set -eu
build=$(cd "$1" && pwd)
size_mb=$2
scratch=${3:-${TMPDIR:-/tmp}}/checker-memory-bench.$$
checker=$build/src/checker/checker
report=$build/src/app/checker-report
[ -x "$checker" ] && [ -x "$report" ] || { echo "no checker or checker-report in $build" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT

make_files() {  # variables folder
  python3 - "$1" "$2" "$size_mb" <<'PY'
import random, sys
n, folder, size_mb = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
size = size_mb * 1000 * 1000
rng = random.Random(n)
with open(folder + "/output.txt", "w", newline="\n") as out:
    if n == 0:
        out.write("a\n" * (size // 2))
    elif n == 1:
        out.write((" a \n a'\n   \n" * (size // 12 + 1))[:size // 4 * 4])
    else:
        groups = [[" %s " % chr(97 + k), " %s'" % chr(97 + k), "   "] for k in range(n)]
        lines = ["".join(rng.choice(g) for g in groups) + "\n" for _ in range(4096)]
        block = "".join(lines)
        count = size // len(block)
        for _ in range(count):
            rng.shuffle(lines)
            out.write("".join(lines))
with open(folder + "/input.txt", "w", newline="\n") as inp:
    if n == 1:
        inp.write("0\n")
    elif n > 1:
        inp.write("".join("%d\n" % m for m in range(2 ** n) if rng.random() < 0.5))
PY
}

# Runs a command in the folder, its output thrown away; prints "peak MiB | CPU seconds".
measure() {  # folder command...
  folder=$1
  shift
  (cd "$folder" && /usr/bin/time -f "%M %U %S" -o "$scratch/time.txt" "$@" >/dev/null 2>&1 </dev/null) || true
  read -r kib user system <<END
$(tail -n 1 "$scratch/time.txt")
END
  printf '%.0f | %.2f' "$(echo "$kib / 1024" | bc -l)" "$(echo "$user + $system" | bc -l)"
}

echo "| file | checker MiB | s | text MiB | s | JSON MiB | s | HTML MiB | s | JUnit MiB | s | Gradescope MiB | s |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for n in 0 1 16; do
  folder=$scratch/n$n
  mkdir -p "$folder"
  make_files "$n" "$folder"
  row="| ${size_mb} MB, $n variables"
  [ "$n" = 1 ] && row="| ${size_mb} MB, 1 variable"
  row="$row | $(measure "$folder" "$checker")"
  row="$row | $(measure "$folder" "$report" --no-minimum .)"
  row="$row | $(measure "$folder" "$report" --no-minimum --json .)"
  row="$row | $(measure "$folder" "$report" --no-minimum --html "$scratch/page.html" .)"
  row="$row | $(measure "$folder" "$report" --no-minimum --junit "$scratch/junit.xml" .)"
  row="$row | $(measure "$folder" "$report" --no-minimum --gradescope "$scratch/results.json" .)"
  echo "$row |"
  rm -rf "$folder" "$scratch"/page.html "$scratch"/junit.xml "$scratch"/results.json
done
