#include "active_matrix.h"

#include <algorithm>

active_matrix::active_matrix(const cover_matrix& m)
    : matrix(m),
      row_alive(m.row_cols.size(), 1),
      col_alive(m.col_rows.size(), 1),
      row_count(m.row_cols.size()),
      col_count(m.col_rows.size()) {
  for (index_t r = 0; r < row_count.size(); ++r) {
    row_count[r] = static_cast<index_t>(m.row_cols[r].size());
  }
  for (index_t c = 0; c < col_count.size(); ++c) {
    col_count[c] = static_cast<index_t>(m.col_rows[c].size());
  }
  alive_rows = row_count.size();
}

void active_matrix::remove_row(index_t r) {
  row_alive[r] = 0;
  --alive_rows;
  for (index_t c : matrix.row_cols[r]) {
    if (col_alive[c]) --col_count[c];
  }
  trail_.push_back({kill_row, r});
}

void active_matrix::remove_col(index_t c) {
  col_alive[c] = 0;
  for (index_t r : matrix.col_rows[c]) {
    if (row_alive[r]) --row_count[r];
  }
  trail_.push_back({kill_col, c});
}

void active_matrix::select(index_t c) {
  for (index_t r : matrix.col_rows[c]) {
    if (row_alive[r]) remove_row(r);
  }
  remove_col(c);
  chosen.push_back(c);
  cost += matrix.cost[c];
  trail_.push_back({choose, c});
}

void active_matrix::undo(std::size_t mark) {
  while (!settled_.empty() && settled_.back() > mark) settled_.pop_back();
  while (trail_.size() > mark) {
    const auto [kind, i] = trail_.back();
    trail_.pop_back();
    if (kind == kill_row) {
      row_alive[i] = 1;
      ++alive_rows;
      for (index_t c : matrix.row_cols[i]) {
        if (col_alive[c]) ++col_count[c];
      }
    } else if (kind == kill_col) {
      col_alive[i] = 1;
      for (index_t r : matrix.col_rows[i]) {
        if (row_alive[r]) ++row_count[r];
      }
    } else {
      chosen.pop_back();
      cost -= matrix.cost[i];
    }
  }
}

namespace {

// The indices 0..size-1 as a range.
struct all_indices {
  struct iterator {
    index_t i;
    index_t operator*() const { return i; }
    iterator& operator++() {
      ++i;
      return *this;
    }
    bool operator!=(const iterator& other) const { return i != other.i; }
  };
  index_t size;
  iterator begin() const { return {0}; }
  iterator end() const { return {size}; }
};

}  // namespace

std::pair<index_t, index_t> active_matrix::row_with_fewest_columns() const {
  return least(all_indices{static_cast<index_t>(row_alive.size())}, row_alive, row_count);
}

std::vector<index_t> active_matrix::alive_rows_by_count() const {
  std::vector<index_t> rows;
  rows.reserve(alive_rows);
  for (index_t r = 0; r < row_alive.size(); ++r) {
    if (row_alive[r]) rows.push_back(r);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&](index_t a, index_t b) { return row_count[a] < row_count[b]; });
  return rows;
}
