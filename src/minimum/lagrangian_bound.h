// The Lagrangian bound: the covering rows relaxed with multipliers, improved by subgradient
// steps. Cheaper per run than the exact linear relaxation and never above it; it steers the
// greedy covers and dives at the root, and bounds the nodes the relaxation is too large for.
//
// Invariant: every value returned is at most the cost of any cover of the alive rows by alive
// columns (rounded to whole units by cost_rounding), so a node whose cost plus it reaches the
// best cover can be cut.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "active_matrix.h"
#include "cost_rounding.h"
#include "incumbent.h"
#include "minimum.h"
#include "search_stop.h"

// Lagrangian relaxation of the alive rows, by subgradient steps from the current multipliers.
class lagrangian_bound {
 public:
  explicit lagrangian_bound(const cover_matrix& m);

  // Runs `schedule` and returns the best bound. Leaves the best multipliers in u, their
  // reduced costs in red, and the alive rows and columns in rows and cols. The search's
  // ceiling is min(best.cost, limit). A schedule with heuristic_every > 0 calls `heuristic`
  // that often (with red current) and runs on past the cut, for the bound it reports; its
  // steps aim at the best cover, others' at the ceiling.
  double run(const active_matrix& a, subgradient_schedule schedule, const incumbent& best,
             std::int64_t limit, const cost_rounding& rounded, search_stop& stop,
             const std::function<void()>& heuristic);

  // Takes another bound's duals (per row) and reduced costs (per column) as the multipliers of
  // the alive part of `a`, for the greedy cover they steer and for the next run to start from.
  void take(const active_matrix& a, const std::vector<double>& dual,
            const std::vector<double>& reduced);

  std::vector<double> u;    // per row of the matrix
  std::vector<double> red;  // per column of the matrix
  std::vector<index_t> rows, cols;

 private:
  // A compact copy of the remaining matrix, so that the iterations touch nothing else.
  std::vector<index_t> row_local_, entry_start_, entries_;
};
