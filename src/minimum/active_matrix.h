// The part of a cover_matrix still to be covered at a node of the search, and the columns
// chosen on the way there.
//
// Invariant: row_count[r] is the number of alive columns of each alive row r, col_count[c] the
// number of alive rows of each alive column c, alive_rows the number of alive rows, and cost
// the sum of the costs of `chosen`. Every change goes through remove_row, remove_col and
// select, which write it on a trail, so that undo(mark) restores exactly the state at mark:
// each branch undoes what it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "cover_matrix.h"

class active_matrix {
 public:
  explicit active_matrix(const cover_matrix& m);

  const cover_matrix& matrix;
  std::vector<std::uint8_t> row_alive, col_alive;
  std::vector<index_t> row_count, col_count;
  std::size_t alive_rows = 0;
  std::vector<index_t> chosen;
  std::int64_t cost = 0;

  void remove_row(index_t r);
  void remove_col(index_t c);
  // Takes column c into the cover: its rows are covered, it leaves the matrix.
  void select(index_t c);
  std::size_t mark() const { return trail_.size(); }
  // Undoes every change after `mark`, and forgets the settled marks after it.
  void undo(std::size_t mark);

  // Settled marks: states known to be fully reduced (see reductions.h), so that the next
  // reduction only needs to look at what changed since. The latest one still on the trail, or
  // `none`.
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
  void settle() {
    if (settled_.empty() || settled_.back() != mark()) settled_.push_back(mark());
  }
  std::size_t last_settled() const { return settled_.empty() ? none : settled_.back(); }
  // What changed after trail position `from`: each alive row that lost a column (once per
  // loss) and each alive column that lost a row.
  template <class OnRow, class OnCol>
  void changes_since(std::size_t from, OnRow on_row, OnCol on_col) const;

  // Of the alive rows among `rows`, the one with the fewest alive columns (the first of
  // equals), and that number; {0, max} when none is alive.
  template <class Rows>
  std::pair<index_t, index_t> row_with_fewest_columns(const Rows& rows) const {
    return least(rows, row_alive, row_count);
  }
  // Of the alive rows of the whole matrix.
  std::pair<index_t, index_t> row_with_fewest_columns() const;
  // Of the alive columns among `cols`, the one with the fewest alive rows.
  template <class Cols>
  std::pair<index_t, index_t> column_with_fewest_rows(const Cols& cols) const {
    return least(cols, col_alive, col_count);
  }

  // The alive rows, those with fewer columns first (stable).
  std::vector<index_t> alive_rows_by_count() const;

 private:
  enum op_kind : std::uint8_t { kill_row, kill_col, choose };

  template <class Items>
  static std::pair<index_t, index_t> least(const Items& items,
                                           const std::vector<std::uint8_t>& alive,
                                           const std::vector<index_t>& count);

  std::vector<std::pair<op_kind, index_t>> trail_;
  std::vector<std::size_t> settled_;
};

template <class OnRow, class OnCol>
void active_matrix::changes_since(std::size_t from, OnRow on_row, OnCol on_col) const {
  for (std::size_t i = from; i < trail_.size(); ++i) {
    const auto [kind, x] = trail_[i];
    if (kind == kill_row) {
      for (index_t c : matrix.row_cols[x]) {
        if (col_alive[c]) on_col(c);
      }
    } else if (kind == kill_col) {
      for (index_t r : matrix.col_rows[x]) {
        if (row_alive[r]) on_row(r);
      }
    }
  }
}

template <class Items>
std::pair<index_t, index_t> active_matrix::least(const Items& items,
                                                 const std::vector<std::uint8_t>& alive,
                                                 const std::vector<index_t>& count) {
  std::pair<index_t, index_t> result{0, std::numeric_limits<index_t>::max()};
  for (index_t i : items) {
    if (alive[i] && count[i] < result.second) result = {i, count[i]};
  }
  return result;
}
