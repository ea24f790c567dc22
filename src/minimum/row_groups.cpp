/*
 * Finds the connected components of the alive rows, where two rows are joined when they share an
 * alive column, by a breadth-first search from each row not yet reached. Stamps mark what the
 * current call has seen, so the two arrays need no clearing between calls.
 */
#include "row_groups.h"

#include <algorithm>
#include <utility>

std::vector<std::vector<index_t>> row_groups::operator()(const active_matrix& a,
                                                         search_stop& stop) {
  ++stamp_;
  std::uint64_t work = a.row_alive.size();
  std::vector<std::vector<index_t>> result;
  for (index_t start = 0; start < a.row_alive.size(); ++start) {
    if (!a.row_alive[start] || row_seen_[start] == stamp_) continue;
    std::vector<index_t> group{start};
    row_seen_[start] = stamp_;
    // The group is its own queue: rows pushed below extend this loop, so it must index, not
    // iterate.
    for (std::size_t next = 0; next < group.size(); ++next) {
      for (index_t c : a.matrix.row_cols[group[next]]) {
        if (!a.col_alive[c] || col_seen_[c] == stamp_) continue;
        col_seen_[c] = stamp_;
        work += a.matrix.col_rows[c].size();
        for (index_t r : a.matrix.col_rows[c]) {
          if (a.row_alive[r] && row_seen_[r] != stamp_) {
            row_seen_[r] = stamp_;
            group.push_back(r);
          }
        }
      }
    }
    result.push_back(std::move(group));
  }
  stop.charge(work);
  std::stable_sort(result.begin(), result.end(),
                   [](const auto& x, const auto& y) { return x.size() < y.size(); });
  return result;
}
