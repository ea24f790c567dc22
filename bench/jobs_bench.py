#!/usr/bin/env python3
"""checker-report over a class of submissions: the default number of jobs against --jobs 1.

Makes 30 submission folders of 4 to 16 variables (see make_class), then times the whole batch, alternating the two settings run by run, and prints the medians and their ratio.

    python3 bench/jobs_bench.py build/checker-report [pairs]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def make_class(root, rng):
    """30 folders, n from 4 to 16: each function the union of random products with a few
    don't-cares, each cover those products, every third one with a product missing. Every
    other one from 11 variables on (six) has half its minterms added at random: these searches
    run to the work budget, as a class's hardest functions do. Returns (all folders, those
    whose search ends)."""
    folders, ending = [], []
    for i in range(30):
        n = 4 + (i * 12) // 29
        products = []
        for _ in range(3 * n + rng.randrange(2 * n)):
            literals = rng.sample(range(n), rng.randrange(max(1, n // 3), max(2, n // 2 + 2)))
            products.append({v: rng.randrange(2) for v in literals})
        ones = set()
        for p in products:
            free = [v for v in range(n) if v not in p]
            base = sum(bit << (n - 1 - v) for v, bit in p.items())
            for k in range(1 << len(free)):
                ones.add(base | sum(((k >> j) & 1) << (n - 1 - v) for j, v in enumerate(free)))
        noisy = i % 2 == 0 and n >= 11
        if noisy:
            ones |= {m for m in range(1 << n) if rng.random() < 0.5}
        dont_cares = {rng.randrange(1 << n) for _ in range(n)} - ones
        cover = products[1:] if i % 3 == 2 else products
        letters = "abcdefghijklmnop"[:n]
        folder = os.path.join(root, "student-%02d" % i)
        os.makedirs(folder)
        with open(os.path.join(folder, "output.txt"), "w") as out:
            for p in cover:
                out.write("".join(" %s%s" % (letters[v], " " if p[v] else "'") if v in p else "   "
                                  for v in range(n)) + "\n")
        with open(os.path.join(folder, "input.txt"), "w") as out:
            out.writelines("%d\n" % m for m in sorted(ones))
            out.writelines("x%d\n" % m for m in sorted(dont_cares))
        folders.append(folder)
        if not noisy:
            ending.append(folder)
    return folders, ending


def run(tool, folders, extra):
    """The seconds that one batch takes."""
    start = time.monotonic()
    subprocess.run([tool, *extra, *folders], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return time.monotonic() - start


def compare(tool, folders, pairs, what):
    default, single = [], []
    for p in range(pairs):
        # Alternated, so that a change in the machine's load falls on both alike.
        order = [("default", default, []), ("--jobs 1", single, ["--jobs", "1"])]
        for name, times, extra in (order if p % 2 == 0 else order[::-1]):
            times.append(run(tool, folders, extra))
            print("%-9s %6.2f s  (load %s)" % (name, times[-1],
                  open("/proc/loadavg").read().split()[0]), flush=True)
    d, s = statistics.median(default), statistics.median(single)
    print("%s: median default %.2f s, --jobs 1 %.2f s, %.2f times faster (%d cores)"
          % (what, d, s, s / d, os.cpu_count()), flush=True)


def main():
    tool = os.path.abspath(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory() as root:
        folders, ending = make_class(root, random.Random(2026))
        compare(tool, folders, pairs, "the class of %d folders" % len(folders))
        # The searches that end are pure processor work: no clock in them.
        compare(tool, ending * 10, pairs, "the %d folders whose search ends, 10 times each"
                % len(ending))


if __name__ == "__main__":
    main()
