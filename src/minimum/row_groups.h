// Groups of the alive rows that share no alive column: each can be covered on its own, and
// the minimum cover is the union of the groups' minimum covers.
#pragma once

#include <cstdint>
#include <vector>

#include "active_matrix.h"
#include "search_stop.h"

class row_groups {
 public:
  explicit row_groups(const cover_matrix& m)
      : row_seen_(m.row_cols.size(), 0), col_seen_(m.col_rows.size(), 0) {}

  // The groups, smallest first (stable), each in the order its rows were reached.
  std::vector<std::vector<index_t>> operator()(const active_matrix& a, search_stop& stop);

 private:
  std::vector<std::uint32_t> row_seen_, col_seen_;  // seen in this call when == stamp_
  std::uint32_t stamp_ = 0;
};
