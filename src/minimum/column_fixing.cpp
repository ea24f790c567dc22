/*
 * Decides columns by comparing the ceiling with the node's bound after one column is forced in or
 * out, first from Lagrangian reduced costs, then from the relaxation's own per-column bounds.
 */
#include "column_fixing.h"

bool fix_by_lagrangian(active_matrix& a, const lagrangian_bound& l, double bound, std::int64_t base,
                       std::int64_t ceiling, const cost_rounding& rounded, search_stop& stop) {
  // Uses the caller's base, not a.cost, which grows with each select below while the bound still
  // belongs to the earlier state.
  auto cut = [&](double b) { return base + rounded(b) >= ceiling; };
  stop.charge(2 * l.cols.size());
  bool fixed = false;
  for (index_t c : l.cols) {
    // With unit costs, base 10, ceiling 20 and bound 7.5, a reduced cost of 2.5 gives 10 + 10 and
    // the column leaves.
    if (a.col_alive[c] && l.red[c] >= 0 && cut(bound + l.red[c])) {
      a.remove_col(c);
      fixed = true;
    }
  }
  for (index_t c : l.cols) {
    // Leaving out a column of negative reduced cost takes that negative term out of the bound, so
    // subtracting it raises the bound.
    if (a.col_alive[c] && l.red[c] < 0 && cut(bound - l.red[c])) {
      a.select(c);
      fixed = true;
    }
  }
  return fixed;
}

bool fix_by_relaxation(active_matrix& a, const linear_relaxation& lp, std::int64_t base,
                       std::int64_t ceiling, search_stop& stop) {
  stop.charge(2 * a.col_alive.size());
  bool fixed = false;
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (a.col_alive[c] && base + lp.bound_with(c) >= ceiling) {
      a.remove_col(c);
      fixed = true;
    }
  }
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (a.col_alive[c] && base + lp.bound_without(c) >= ceiling) {
      a.select(c);
      fixed = true;
    }
  }
  return fixed;
}
