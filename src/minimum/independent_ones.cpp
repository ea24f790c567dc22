/*
 * Two greedy passes pick ones that cannot share a product, each trying first the ones it ranks
 * hardest to join. The first compares a candidate with the picks so far by walking the cube
 * between them, so its work grows with the picks and with the bits in which a pair differs. The
 * second reads sharing from the covering matrix and keeps marks on rows and columns instead of
 * comparing pairs. Both charge their work to the stop, but only the first ends early on it.
 */
#include "independent_ones.h"

#include <algorithm>
#include <numeric>

namespace {

bool zero(const boolean_function& f, std::uint32_t m) { return !f.one[m] && !f.dont_care[m]; }

// Whether the smallest cube holding ones a and b has a zero. Its two corners first: a zero
// is often there, and the rest of the cube is walked only when they are not.
bool apart(const boolean_function& f, std::uint32_t a, std::uint32_t b, std::uint64_t& work) {
  const std::uint32_t low = a & b;
  const std::uint32_t free = a ^ b;
  ++work;
  if (zero(f, low) || zero(f, low | free)) return true;
  // Steps down through the non-empty proper subsets of free: for a = 0110 and b = 0011, low is
  // 0010 and free 0101, so sub is 0100, then 0001. When free has one bit or none, the corners were
  // the whole cube and the loop does not run.
  for (std::uint32_t sub = (free - 1) & free; sub != 0; sub = (sub - 1) & free) {
    ++work;
    if (zero(f, low | sub)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::uint16_t> independent_ones_without_primes(const boolean_function& f,
                                                           const std::vector<std::uint16_t>& ones,
                                                           search_stop& stop) {
  const unsigned n = f.variables;
  std::vector<unsigned> zero_neighbours(ones.size(), 0);
  for (std::size_t i = 0; i < ones.size(); ++i) {
    for (unsigned k = 0; k < n; ++k) zero_neighbours[i] += zero(f, ones[i] ^ (1u << k));
  }
  stop.charge(ones.size() * (n + 1));
  std::vector<std::uint32_t> order(ones.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return zero_neighbours[a] > zero_neighbours[b];
  });
  std::vector<std::uint16_t> picked;
  std::uint64_t work = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Charged and tested once per 64 candidates, before any of them is tried; leaving here keeps a
    // valid set, since each pick was compared with all earlier ones.
    if ((i & 63) == 0) {
      stop.charge(work);
      work = 0;
      if (stop.should_stop()) break;
    }
    const std::uint16_t one = ones[order[i]];
    if (std::all_of(picked.begin(), picked.end(),
                    [&](std::uint16_t p) { return apart(f, one, p, work); })) {
      picked.push_back(one);
    }
  }
  stop.charge(work);
  std::sort(picked.begin(), picked.end());
  return picked;
}

std::vector<std::uint16_t> independent_ones_by_primes(const cover_matrix& matrix,
                                                      const std::vector<std::uint16_t>& ones,
                                                      search_stop& stop) {
  std::vector<index_t> order(ones.size());
  std::iota(order.begin(), order.end(), index_t{0});
  std::stable_sort(order.begin(), order.end(), [&](index_t a, index_t b) {
    return matrix.row_cols[a].size() < matrix.row_cols[b].size();
  });
  std::vector<std::uint8_t> blocked(ones.size(), 0);
  std::vector<std::uint8_t> scanned(matrix.col_rows.size(), 0);
  std::vector<std::uint16_t> picked;
  std::uint64_t work = ones.size();
  for (index_t r : order) {
    if (blocked[r]) continue;
    picked.push_back(ones[r]);
    work += matrix.row_cols[r].size();
    for (index_t c : matrix.row_cols[r]) {
      // A scanned column has already blocked all its rows, so a second pass would add nothing.
      if (scanned[c]) continue;
      scanned[c] = 1;
      work += matrix.col_rows[c].size();
      for (index_t s : matrix.col_rows[c]) blocked[s] = 1;
    }
  }
  stop.charge(work);
  std::sort(picked.begin(), picked.end());
  return picked;
}
