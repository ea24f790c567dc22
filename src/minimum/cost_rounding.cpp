/*
 * Takes the cheapest and dearest column costs of a matrix and uses them to lift real bounds to
 * whole costs.
 */
#include "cost_rounding.h"

#include <algorithm>
#include <cmath>

cost_rounding cost_rounding::of(const cover_matrix& m) {
  cost_rounding r;
  if (!m.cost.empty()) {
    r.min_col_cost = *std::min_element(m.cost.begin(), m.cost.end());
    r.max_col_cost = *std::max_element(m.cost.begin(), m.cost.end());
  }
  return r;
}

std::int64_t cost_rounding::operator()(double bound) const {
  if (bound <= 0) return 0;
  const double margin_taken = safe(bound);
  const auto whole = static_cast<std::int64_t>(std::ceil(margin_taken));
  // With costs from 6 to 7, a bound of 15 needs 3 columns even at 7 each, so the result is 3 * 6 =
  // 18 rather than 15.
  const auto columns =
      static_cast<std::int64_t>(std::ceil(margin_taken / static_cast<double>(max_col_cost)));
  return std::max(whole, columns * min_col_cost);
}
