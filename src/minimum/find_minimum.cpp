// The minimum sum of products: primes, their covering matrix, and the search for a minimum
// cover; without primes (the deadline came first), a cover grown one one at a time.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "branch_and_bound.h"
#include "cover_heuristics.h"
#include "cover_matrix.h"
#include "independent_ones.h"
#include "minimum.h"
#include "prime_lattice.h"
#include "search_stop.h"

namespace {

using steady = std::chrono::steady_clock;

void set_cover(minimum_result& result, std::vector<cube> cover, unsigned n) {
  std::sort(cover.begin(), cover.end());
  result.products = cover.size();
  result.literals = 0;
  for (const cube& c : cover) result.literals += literals(c, n);
  result.cover = std::move(cover);
}

// What stopped the search, and so what the result can claim.
void set_end(minimum_result& result, const search_stop& stop) {
  result.stopped_by = stop.end();
  result.proven = stop.end() == search_end::finished;
  result.work = stop.spent();
}

// Stopped before the search could start: a cover grown without primes, and the ones found
// apart without them as the bound.
minimum_result stopped_early(const boolean_function& f, const search_stop& stop,
                             minimum_result result) {
  set_end(result, stop);
  result.lower_bound = std::max<std::size_t>(1, result.independent_ones.size());
  set_cover(result, grown_cover(f), f.variables);
  return result;
}

}  // namespace

minimum_result find_minimum(const boolean_function& f, steady::time_point deadline,
                            const std::function<void(const search_progress&)>& progress,
                            const search_options& options) {
  const steady::time_point start = steady::now();
  const unsigned n = f.variables;
  const std::uint32_t minterms = std::uint32_t{1} << n;
  minimum_result result;
  search_stop stop(deadline, options.budget);
  stop.charge(minterms);
  std::vector<std::uint16_t> ones;
  std::vector<index_t> row_of(minterms, std::numeric_limits<index_t>::max());
  for (std::uint32_t m = 0; m < minterms; ++m) {
    if (f.one[m]) {
      row_of[m] = static_cast<index_t>(ones.size());
      ones.push_back(static_cast<std::uint16_t>(m));
    }
  }
  if (ones.empty()) {
    result.proven = true;
    return result;
  }
  // Ones apart, found without primes, so that a search stopped before the primes are done
  // still has a bound. A share of the budget: the primes usually give as many.
  {
    search_stop share(deadline, options.budget / 4);
    result.independent_ones = independent_ones_without_primes(f, ones, share);
    stop.charge(share.spent());
  }
  std::vector<cube> primes;
  if (!prime_implicants(f, stop, primes)) return stopped_early(f, stop, std::move(result));
  result.primes = primes.size();

  // A product costs more than all the literals of any cover together: products come first.
  const std::int64_t product_cost = 16 * static_cast<std::int64_t>(ones.size()) + 17;
  cover_matrix matrix;
  if (!stop.can_afford(matrix_work_estimate(primes)) ||
      !build_matrix(primes, row_of, ones.size(), n, product_cost, stop, matrix)) {
    return stopped_early(f, stop, std::move(result));
  }
  std::vector<std::uint8_t> essential(primes.size(), 0);
  for (index_t r = 0; r < ones.size(); ++r) {
    if (matrix.row_cols[r].size() == 1) essential[matrix.row_cols[r][0]] = 1;
  }
  result.essential_primes =
      static_cast<std::size_t>(std::count(essential.begin(), essential.end(), 1));

  // The primes' own set of ones apart, when it is at least as large.
  std::vector<std::uint16_t> by_primes = independent_ones_by_primes(matrix, ones, stop);
  if (by_primes.size() >= result.independent_ones.size()) {
    result.independent_ones = std::move(by_primes);
  }

  // The search stops early enough for the greedy cover it may still owe after its reductions:
  // about 40 ns per entry of the matrix, and its units of work. When the budget cannot afford
  // that cover, each one not yet covered takes its widest prime instead, with no search.
  const std::size_t entries = matrix.col_rows.items.size();
  const std::uint64_t greedy_work = greedy_work_estimate(matrix);
  if (!stop.can_afford(greedy_work)) {
    std::vector<cube> cover;
    for (index_t c : widest_prime_cover(matrix, stop)) cover.push_back(primes[c]);
    set_cover(result, std::move(cover), n);
    set_end(result, stop);
    result.lower_bound = std::max<std::size_t>(1, result.independent_ones.size());
    return result;
  }
  stop.set_deadline(deadline - std::chrono::nanoseconds(40 * static_cast<std::int64_t>(entries)));
  stop.hold_back(greedy_work);
  cover_search search(matrix, options, stop, start, product_cost, progress);
  search.run();
  std::vector<cube> cover;
  for (index_t c : search.best()) cover.push_back(primes[c]);
  set_cover(result, std::move(cover), n);
  result.nodes = search.nodes();
  set_end(result, stop);
  const std::size_t bound = search.products_bound();
  result.lower_bound =
      result.proven ? result.products : std::max(bound, result.independent_ones.size());
  return result;
}
