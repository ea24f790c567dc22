// The branching step: how a node that no bound closes splits into smaller ones.
//
// With the linear relaxation solved at the node, on its most fractional column: the column in
// (the up branch, first), then out. Without one, or when the relaxation is whole, on the row
// with the fewest alive columns: each of its columns in turn, the earlier ones out of the later
// branches, in order of reduced cost. Either way every cover of the node lies in exactly one
// branch.
#pragma once

#include <vector>

#include "active_matrix.h"
#include "search_stop.h"

struct branching {
  bool on_column = false;
  index_t column = 0;            // on_column: the column in, then out
  std::vector<index_t> columns;  // else: the row's columns, in the order of their branches
};

// `fraction` (may be null) is the relaxation's, `reduced` the reduced costs to order a row's
// columns by. An empty `columns` with on_column false: a row no column covers.
branching choose_branching(const active_matrix& a, const std::vector<double>* fraction,
                           const std::vector<double>& reduced, search_stop& stop);
