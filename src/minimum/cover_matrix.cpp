#include "cover_matrix.h"

#include <algorithm>

namespace {

unsigned count_bits(std::uint32_t x) {
  unsigned bits = 0;
  for (; x != 0; x &= x - 1) ++bits;
  return bits;
}

// An entry written to the matrix, in either pass, costs this many units: the lists grow and
// the second pass writes all over a table of up to half a gigabyte.
constexpr std::uint64_t entry_work = 8;

}  // namespace

std::uint64_t matrix_work_estimate(const std::vector<cube>& primes) {
  std::uint64_t minterms = 0;
  for (const cube& p : primes) minterms += std::uint64_t{1} << count_bits(p.abs);
  return 2 * entry_work * minterms;
}

bool build_matrix(const std::vector<cube>& primes, const std::vector<index_t>& row_of,
                  std::size_t rows, unsigned n, std::int64_t product_cost, search_stop& stop,
                  cover_matrix& matrix) {
  constexpr index_t none = std::numeric_limits<index_t>::max();
  matrix.cost.resize(primes.size());
  matrix.col_rows.start.reserve(primes.size() + 1);
  std::vector<index_t> row_size(rows, 0);
  for (index_t c = 0; c < primes.size(); ++c) {
    if ((c & 4095) == 4095 && stop.should_stop()) return false;
    const cube& p = primes[c];
    stop.charge(entry_work * (std::uint64_t{1} << count_bits(p.abs)));
    matrix.cost[c] = product_cost + static_cast<std::int64_t>(literals(p, n));
    // The minterms come in decreasing order, and so do their rows: reversed, they are sorted.
    const std::size_t first = matrix.col_rows.items.size();
    for_each_minterm(p.pos, p.abs, [&](std::uint32_t m) {
      const index_t r = row_of[m];
      if (r != none) {
        matrix.col_rows.items.push_back(r);
        ++row_size[r];
      }
    });
    std::reverse(matrix.col_rows.items.begin() + static_cast<std::ptrdiff_t>(first),
                 matrix.col_rows.items.end());
    matrix.col_rows.end_list();
  }
  // Each row's columns, in column order, placed by a running count.
  index_lists& row_cols = matrix.row_cols;
  row_cols.start.resize(rows + 1);
  for (index_t r = 0; r < rows; ++r) row_cols.start[r + 1] = row_cols.start[r] + row_size[r];
  row_cols.items.resize(row_cols.start[rows]);
  std::vector<std::size_t> next(row_cols.start.begin(), row_cols.start.end() - 1);
  for (index_t c = 0; c < primes.size(); ++c) {
    if ((c & 4095) == 4095 && stop.should_stop()) return false;
    stop.charge(entry_work * matrix.col_rows[c].size());
    for (index_t r : matrix.col_rows[c]) row_cols.items[next[r]++] = c;
  }
  return true;
}
