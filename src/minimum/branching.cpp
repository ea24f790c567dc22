/*
 * Chooses how a node splits: on the alive column whose fraction lies nearest one half, or, when no
 * fraction is far enough from 0 and 1, on the columns of one alive row.
 */
#include "branching.h"

#include <algorithm>
#include <cmath>
#include <utility>

branching choose_branching(const active_matrix& a, const std::vector<double>* fraction,
                           const std::vector<double>& reduced, search_stop& stop) {
  branching b;
  // Starting just under 0.5 leaves out near-whole columns: a fraction of 0.3 has distance 0.2 and
  // qualifies, one of 1 has distance 0.5 and does not.
  if (fraction) {
    // The column nearest one half; the first of equals.
    double nearest = 0.5 - 1e-6;
    stop.charge(a.col_alive.size());
    for (index_t c = 0; c < a.col_alive.size(); ++c) {
      if (!a.col_alive[c]) continue;
      const double distance = std::abs((*fraction)[c] - 0.5);
      if (distance < nearest) {
        nearest = distance;
        b.column = c;
        b.on_column = true;
      }
    }
    if (b.on_column) return b;
  }
  const auto [row, fewest] = a.row_with_fewest_columns();
  stop.charge(a.row_alive.size());
  // The empty list makes the caller's loop over branches run zero times, which closes the node.
  if (fewest == 0) return b;
  std::vector<std::pair<double, index_t>> columns;
  for (index_t c : a.matrix.row_cols[row]) {
    if (a.col_alive[c]) columns.push_back({reduced[c], c});
  }
  std::stable_sort(columns.begin(), columns.end());
  for (const auto& column : columns) b.columns.push_back(column.second);
  return b;
}
