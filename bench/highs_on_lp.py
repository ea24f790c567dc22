#!/usr/bin/python3
"""HiGHS (through SciPy's milp) on a covering problem written by minimum_bench --write-lp.

Usage: highs_on_lp.py FILE.lp LIMIT_SECONDS
Prints one line: "<proven yes|no> <objective or -> <wall-clock seconds>". Reads only the simple
LP files minimum_bench writes: a minimised sum of "+ C xP", rows "+ xA + xB ... >= 1", binaries.
"""
import re
import sys
import time

import numpy as np
from scipy.optimize import Bounds, LinearConstraint, milp
from scipy.sparse import csr_matrix


def main():
    path, limit = sys.argv[1], float(sys.argv[2])
    text = open(path).read()
    objective_part = text.split("Subject To")[0].split("obj:")[1]
    costs = {int(p): float(c) for c, p in re.findall(r"\+ (\d+) x(\d+)", objective_part)}
    n = max(costs) + 1
    c = np.zeros(n)
    for p, cost in costs.items():
        c[p] = cost
    rows, cols = [], []
    body = text.split("Subject To")[1].split("Binaries")[0]
    for i, row in enumerate(re.findall(r"r\d+:([^>]*)>= 1", body)):
        for p in re.findall(r"x(\d+)", row):
            rows.append(i)
            cols.append(int(p))
    m = max(rows) + 1 if rows else 0
    a = csr_matrix((np.ones(len(rows)), (rows, cols)), shape=(m, n))
    start = time.monotonic()
    result = milp(c, constraints=LinearConstraint(a, lb=np.ones(m), ub=np.inf),
                  integrality=np.ones(n), bounds=Bounds(0, 1),
                  # No relative gap: with products weighted above all literals, HiGHS's default
                  # (1e-4) would accept covers some literals above the minimum as optimal.
                  options={"time_limit": limit, "disp": False, "mip_rel_gap": 0})
    seconds = time.monotonic() - start
    proven = "yes" if result.status == 0 else "no"
    objective = "%.0f" % result.fun if result.x is not None else "-"
    print(proven, objective, "%.3f" % seconds)


if __name__ == "__main__":
    main()
