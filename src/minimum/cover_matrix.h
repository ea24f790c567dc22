// The covering matrix: rows are the ones, columns the primes; a column covers the rows of the
// ones in its prime and costs a product plus its literals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "cube.h"
#include "search_stop.h"

using index_t = std::uint32_t;

constexpr std::int64_t max_cost = std::numeric_limits<std::int64_t>::max();

// Lists of indices, all in one array: list i is items[start[i]] up to items[start[i + 1]].
// Hundreds of thousands of short lists cost one allocation, not one each.
struct index_lists {
  struct list {
    const index_t* first;
    const index_t* last;
    const index_t* begin() const { return first; }
    const index_t* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    index_t operator[](std::size_t i) const { return first[i]; }
  };

  std::vector<std::size_t> start{0};
  std::vector<index_t> items;

  std::size_t size() const { return start.size() - 1; }
  list operator[](std::size_t i) const {
    return {items.data() + start[i], items.data() + start[i + 1]};
  }
  void end_list() { start.push_back(items.size()); }
};

struct cover_matrix {
  index_lists row_cols;  // sorted
  index_lists col_rows;  // sorted
  std::vector<std::int64_t> cost;
};

// At most the units of work build_matrix charges.
std::uint64_t matrix_work_estimate(const std::vector<cube>& primes);

// The matrix of `primes` over the ones; row_of[m] is the row of minterm m, or none for a
// minterm that is no one. Each minterm of a prime is a unit of work charged to `stop`; false
// once it says stop.
bool build_matrix(const std::vector<cube>& primes, const std::vector<index_t>& row_of,
                  std::size_t rows, unsigned n, std::int64_t product_cost, search_stop& stop,
                  cover_matrix& matrix);
