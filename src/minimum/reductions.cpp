#include "reductions.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool sorted_contains(index_lists::list v, index_t x) {
  return std::binary_search(v.begin(), v.end(), x);
}

// Every alive row of column c is a row of column d.
bool rows_within(const active_matrix& a, index_t c, index_t d) {
  for (index_t r : a.matrix.col_rows[c]) {
    if (a.row_alive[r] && !sorted_contains(a.matrix.col_rows[d], r)) return false;
  }
  return true;
}

// Every alive column of row r is a column of row s.
bool cols_within(const active_matrix& a, index_t r, index_t s) {
  for (index_t c : a.matrix.row_cols[r]) {
    if (a.col_alive[c] && !sorted_contains(a.matrix.row_cols[s], c)) return false;
  }
  return true;
}

// The candidates for one step: every alive row or column, or only those that changed.
class candidates {
 public:
  explicit candidates(std::size_t size) : seen_(size, 0) {}
  void add(index_t i) {
    if (!seen_[i]) {
      seen_[i] = 1;
      items_.push_back(i);
    }
  }
  void add_alive(const std::vector<std::uint8_t>& alive) {
    for (index_t i = 0; i < alive.size(); ++i) {
      if (alive[i]) add(i);
    }
  }
  // In increasing order (the order of a whole pass), then emptied for the next step.
  std::vector<index_t> take() {
    std::sort(items_.begin(), items_.end());
    for (index_t i : items_) seen_[i] = 0;
    return std::move(items_);
  }

 private:
  std::vector<std::uint8_t> seen_;
  std::vector<index_t> items_;
};

// Removes each candidate column whose alive rows another alive column, no dearer, covers.
bool remove_dominated_columns(active_matrix& a, const std::vector<index_t>& cols,
                              search_stop& stop) {
  bool removed = false;
  stop.charge(cols.size());
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const index_t c = cols[i];
    if (!a.col_alive[c]) continue;
    if ((i & 1023) == 0 && stop.should_stop()) return removed;
    if (a.col_count[c] == 0) {
      a.remove_col(c);
      removed = true;
      continue;
    }
    // Candidates: the columns of c's row with the fewest columns.
    const index_t pivot = a.row_with_fewest_columns(a.matrix.col_rows[c]).first;
    stop.charge(a.matrix.col_rows[c].size() + a.matrix.row_cols[pivot].size());
    for (index_t d : a.matrix.row_cols[pivot]) {
      if (d == c || !a.col_alive[d] || a.matrix.cost[d] > a.matrix.cost[c] ||
          a.col_count[d] < a.col_count[c]) {
        continue;
      }
      stop.charge(a.matrix.col_rows[c].size());
      if (rows_within(a, c, d)) {
        a.remove_col(c);
        removed = true;
        break;
      }
    }
  }
  return removed;
}

// Removes each alive row that holds every alive column of a candidate row.
bool remove_dominated_rows(active_matrix& a, const std::vector<index_t>& rows, search_stop& stop) {
  bool removed = false;
  stop.charge(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const index_t r = rows[i];
    if (!a.row_alive[r]) continue;
    if ((i & 1023) == 0 && stop.should_stop()) return removed;
    // Candidates: the rows of r's column with the fewest rows.
    const index_t pivot = a.column_with_fewest_rows(a.matrix.row_cols[r]).first;
    stop.charge(a.matrix.row_cols[r].size() + a.matrix.col_rows[pivot].size());
    for (index_t s : a.matrix.col_rows[pivot]) {
      if (s == r || !a.row_alive[s] || a.row_count[s] < a.row_count[r]) continue;
      stop.charge(a.matrix.row_cols[r].size());
      if (cols_within(a, r, s)) {
        a.remove_row(s);
        removed = true;
      }
    }
  }
  return removed;
}

}  // namespace

// From a settled (fully reduced) state only a change can make a reduction apply: a row that
// lost a column may have one column left or fit inside another row; a column that lost rows
// may fit inside another column. So each step looks at what changed since the settled state,
// or since the step before, and at everything only when no settled state is known.
bool reduce(active_matrix& a, std::int64_t ceiling, search_stop& stop) {
  candidates rows(a.row_alive.size()), cols(a.col_alive.size());
  std::size_t from = a.last_settled();
  const auto rows_changed = [&](index_t r) { rows.add(r); };
  const auto cols_changed = [&](index_t c) { cols.add(c); };
  const auto gather = [&](candidates& which, bool are_rows) {
    if (from == active_matrix::none) {
      which.add_alive(are_rows ? a.row_alive : a.col_alive);
    } else if (are_rows) {
      a.changes_since(from, rows_changed, [](index_t) {});
    } else {
      a.changes_since(
          from, [](index_t) {}, cols_changed);
    }
    std::vector<index_t> items = which.take();
    stop.charge(1 + (from == active_matrix::none ? 0 : a.mark() - from) + items.size());
    return items;
  };
  for (bool changed = true; changed;) {
    changed = false;
    const std::size_t step_start = a.mark();
    for (index_t r : gather(rows, true)) {
      if (!a.row_alive[r]) continue;
      if (a.row_count[r] == 0) return false;
      if (a.row_count[r] == 1) {
        for (index_t c : a.matrix.row_cols[r]) {
          if (a.col_alive[c]) {
            a.select(c);
            break;
          }
        }
        changed = true;
      }
    }
    if (a.cost >= ceiling) return false;
    if (a.alive_rows == 0) break;
    if (stop.should_stop()) return false;
    if (remove_dominated_columns(a, gather(cols, false), stop)) changed = true;
    if (stop.should_stop()) return false;
    if (remove_dominated_rows(a, gather(rows, true), stop)) changed = true;
    if (stop.should_stop()) return false;
    from = step_start;
  }
  a.settle();
  return true;
}
