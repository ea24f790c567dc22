// Real-valued bounds (the Lagrangian's, a group's share of one) turned into whole cost units.
// The one place that decides how far below a floating-point sum a bound must be taken so that
// the rounding errors of the sum cannot lift it above the truth.
#pragma once

#include <cstdint>

#include "cover_matrix.h"

struct cost_rounding {
  std::int64_t min_col_cost = 1, max_col_cost = 1;

  static cost_rounding of(const cover_matrix& m);
  // The bound less the margin for the rounding errors of the sums that made it.
  static double safe(double bound) { return bound * (1 - 1e-10) - 1e-6; }
  // Whole units at most the bound (its margin taken), and at least as many columns as the
  // bound needs at the dearest column, at the cheapest.
  std::int64_t operator()(double bound) const;
};
