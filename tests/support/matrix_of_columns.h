#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cover_matrix.h"

// A covering matrix from its columns, for the search's tests: the rows each column covers
// (sorted) and its cost.
struct column {
  std::vector<index_t> rows;
  std::int64_t cost;
};

inline cover_matrix make_matrix(std::size_t rows, const std::vector<column>& columns) {
  cover_matrix m;
  std::vector<std::vector<index_t>> row_cols(rows);
  for (index_t c = 0; c < columns.size(); ++c) {
    for (index_t r : columns[c].rows) {
      m.col_rows.items.push_back(r);
      row_cols[r].push_back(c);
    }
    m.col_rows.end_list();
    m.cost.push_back(columns[c].cost);
  }
  for (const auto& list : row_cols) {
    m.row_cols.items.insert(m.row_cols.items.end(), list.begin(), list.end());
    m.row_cols.end_list();
  }
  return m;
}
