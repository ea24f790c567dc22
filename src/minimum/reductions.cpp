#include "reductions.h"

#include <algorithm>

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

}  // namespace

bool reduce(active_matrix& a, std::int64_t ceiling, search_stop& stop) {
  for (bool changed = true; changed;) {
    changed = false;
    stop.charge(a.row_alive.size());
    for (index_t r = 0; r < a.row_alive.size(); ++r) {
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
    if (a.alive_rows == 0) return true;
    if (stop.should_stop()) return false;
    if (remove_dominated_columns(a, stop)) changed = true;
    if (stop.should_stop()) return false;
    if (remove_dominated_rows(a, stop)) changed = true;
    if (stop.should_stop()) return false;
  }
  return true;
}

bool remove_dominated_columns(active_matrix& a, search_stop& stop) {
  bool removed = false;
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    stop.charge(1);
    if (!a.col_alive[c]) continue;
    if ((c & 1023) == 0 && stop.should_stop()) return removed;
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

bool remove_dominated_rows(active_matrix& a, search_stop& stop) {
  bool removed = false;
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    stop.charge(1);
    if (!a.row_alive[r]) continue;
    if ((r & 1023) == 0 && stop.should_stop()) return removed;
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
