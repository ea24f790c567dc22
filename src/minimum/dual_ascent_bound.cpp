#include "dual_ascent_bound.h"

#include <algorithm>
#include <limits>

std::int64_t dual_ascent_bound::operator()(const active_matrix& a, search_stop& stop,
                                           std::vector<double>* seed) {
  ++stamp_;
  std::int64_t total = 0;
  std::uint64_t work = a.row_alive.size();
  for (index_t r : a.alive_rows_by_count()) {
    work += 2 * a.matrix.row_cols[r].size();
    std::int64_t y = std::numeric_limits<std::int64_t>::max();
    for (index_t c : a.matrix.row_cols[r]) {
      if (!a.col_alive[c]) continue;
      if (stamp_of_[c] != stamp_) {
        stamp_of_[c] = stamp_;
        slack_[c] = a.matrix.cost[c];
      }
      y = std::min(y, slack_[c]);
    }
    // A row that no alive column covers (fixing can leave one) makes the node infeasible, which
    // the search finds by itself; here it adds nothing, so that the bound stays sound and finite.
    if (y == std::numeric_limits<std::int64_t>::max()) y = 0;
    if (seed) (*seed)[r] = y > 0 ? static_cast<double>(y) : 0.0;
    if (y <= 0) continue;
    total += y;
    for (index_t c : a.matrix.row_cols[r]) {
      if (a.col_alive[c]) slack_[c] -= y;
    }
  }
  stop.charge(work);
  return total;
}
