// Lower bounds on the cost still needed to cover the alive rows of the active matrix.
// Invariant: every bound here is at most the cost of any cover of those rows by alive
// columns, so a node whose cost plus bound reaches the best cover can be cut.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "active_matrix.h"
#include "incumbent.h"
#include "minimum.h"
#include "search_stop.h"

// A real-valued bound turned into whole cost units, safely below it for rounding errors, and
// at least as many columns as the bound needs at the dearest column, at the cheapest.
struct cost_rounding {
  std::int64_t min_col_cost = 1, max_col_cost = 1;

  static cost_rounding of(const cover_matrix& m);
  std::int64_t operator()(double bound) const;
};

// A feasible solution of the dual of the covering LP, raised row by row (rows with few
// columns first, so that it includes a greedy set of rows sharing no column). With `seed`,
// writes each alive row's dual value there, as starting Lagrange multipliers.
class dual_bound {
 public:
  explicit dual_bound(const cover_matrix& m)
      : slack_(m.col_rows.size()), stamp_of_(slack_.size()) {}
  std::int64_t operator()(const active_matrix& a, search_stop& stop,
                          std::vector<double>* seed = nullptr);

 private:
  std::vector<std::int64_t> slack_;
  std::vector<std::uint32_t> stamp_of_;  // slack_[c] is current when stamp_of_[c] == stamp_
  std::uint32_t stamp_ = 0;
};

// Lagrangian relaxation of the alive rows, by subgradient steps from the current multipliers.
class lagrangian {
 public:
  explicit lagrangian(const cover_matrix& m);

  // Runs `schedule` and returns the best bound. Leaves the best multipliers in u, their
  // reduced costs in red, and the alive rows and columns in rows and cols. The search's
  // ceiling is min(best.cost, limit). A schedule with heuristic_every > 0 calls `heuristic`
  // that often (with red current) and runs on past the cut, for the bound it reports; its
  // steps aim at the best cover, others' at the ceiling.
  double run(const active_matrix& a, subgradient_schedule schedule, const incumbent& best,
             std::int64_t limit, const cost_rounding& rounded, search_stop& stop,
             const std::function<void()>& heuristic);

  std::vector<double> u;    // per row of the matrix
  std::vector<double> red;  // per column of the matrix
  std::vector<index_t> rows, cols;

 private:
  // A compact copy of the remaining matrix, so that the iterations touch nothing else.
  std::vector<index_t> row_local_, entry_start_, entries_;
};
