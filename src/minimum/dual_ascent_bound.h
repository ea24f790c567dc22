// The cheapest bound: a feasible solution of the covering LP's dual built by dual ascent, raised
// row by row (rows with few columns first, so that it includes a greedy set of rows sharing no
// column), in integers. Not the LP's optimum (linear_relaxation finds that): a quick heuristic
// dual, used to cut a node before anything dearer runs and to seed the Lagrange multipliers.
//
// Invariant: the value is at most the cost of any cover of the alive rows by alive columns.
#pragma once

#include <cstdint>
#include <vector>

#include "active_matrix.h"
#include "search_stop.h"

class dual_ascent_bound {
 public:
  explicit dual_ascent_bound(const cover_matrix& m)
      : slack_(m.col_rows.size()), stamp_of_(slack_.size()) {}
  // With `seed`, writes each alive row's dual value there, as starting Lagrange multipliers.
  std::int64_t operator()(const active_matrix& a, search_stop& stop,
                          std::vector<double>* seed = nullptr);

 private:
  std::vector<std::int64_t> slack_;
  std::vector<std::uint32_t> stamp_of_;  // slack_[c] is current when stamp_of_[c] == stamp_
  std::uint32_t stamp_ = 0;
};
