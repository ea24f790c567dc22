// Multi-output primes by dynamic programming over the ternary lattice, their covering matrix
// over the (minterm, output) ones, and the minimum search on it.
#include "multi_output_minimum.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "branch_and_bound.h"
#include "cover_heuristics.h"
#include "cover_matrix.h"
#include "search_stop.h"

namespace {

using steady = std::chrono::steady_clock;

// Lattice cubes per unit of work, as the single-output primes count them, for a one-byte mask;
// wider masks cost in proportion.
constexpr std::uint64_t cubes_per_unit = 4;
// An entry of the matrix written, in either pass, as build_matrix counts it.
constexpr std::uint64_t entry_work = 8;

template <class Mask>
unsigned count_bits(Mask x) {
  unsigned bits = 0;
  for (; x != 0; x = static_cast<Mask>(x & (x - 1))) ++bits;
  return bits;
}

// Digit k of a lattice index (base 3) is variable k: 0 complemented, 1 plain, 2 absent.
cube cube_of_index(std::uint32_t index, unsigned n) {
  cube c;
  for (unsigned k = 0; k < n; ++k) {
    const std::uint32_t digit = index % 3;
    index /= 3;
    if (digit == 2) c.abs = static_cast<std::uint16_t>(c.abs | (1u << k));
    if (digit == 1) c.pos = static_cast<std::uint16_t>(c.pos | (1u << k));
  }
  return c;
}

// A prime with the outputs it is an implicant of.
template <class Mask>
struct prime {
  cube input;
  Mask outputs;
};

template <class Mask>
class multi_output_search {
 public:
  multi_output_search(const std::vector<boolean_function>& f, search_stop& stop)
      : f_(f), n_(f.front().variables), stop_(stop) {}

  // The lattice: each cube's mask is the outputs of which every minterm is a one or a
  // don't-care. A cube is a prime when its mask is not empty and raising any of its literals
  // changes the mask.
  bool find_primes(std::vector<prime<Mask>>& primes) {
    std::vector<std::uint32_t> power(n_ + 1, 1);
    for (unsigned k = 0; k < n_; ++k) power[k + 1] = 3 * power[k];
    const std::uint32_t size = power[n_];
    std::vector<Mask> lattice(size, 0);
    std::vector<std::uint8_t> raisable(size, 0);
    const std::uint32_t minterms = std::uint32_t{1} << n_;
    for (std::uint32_t m = 0; m < minterms; ++m) {
      std::uint32_t index = 0;
      for (unsigned k = 0; k < n_; ++k) index += (m >> k & 1u) * power[k];
      lattice[index] = free_outputs(m);
    }
    const std::uint64_t pass_work = size / cubes_per_unit * sizeof(Mask) + 1;
    for (unsigned k = 0; k < n_; ++k) {
      stop_.charge(pass_work);
      if (stop_.should_stop()) return false;
      const std::uint32_t s = power[k];
      for (std::uint32_t base = 0; base < size; base += 3 * s) {
        for (std::uint32_t i = base; i < base + s; ++i) {
          lattice[i + 2 * s] = static_cast<Mask>(lattice[i] & lattice[i + s]);
        }
      }
    }
    for (unsigned k = 0; k < n_; ++k) {
      stop_.charge(pass_work);
      if (stop_.should_stop()) return false;
      const std::uint32_t s = power[k];
      for (std::uint32_t base = 0; base < size; base += 3 * s) {
        for (std::uint32_t i = base; i < base + s; ++i) {
          const Mask up = lattice[i + 2 * s];
          raisable[i] = static_cast<std::uint8_t>(raisable[i] | (up == lattice[i]));
          raisable[i + s] = static_cast<std::uint8_t>(raisable[i + s] | (up == lattice[i + s]));
        }
      }
    }
    stop_.charge(size / cubes_per_unit + 1);
    for (std::uint32_t i = 0; i < size; ++i) {
      if (lattice[i] != 0 && !raisable[i]) primes.push_back({cube_of_index(i, n_), lattice[i]});
    }
    return !stop_.should_stop();
  }

  // The matrix: a row per (minterm, output) one, a column per prime that covers some.
  bool build(const std::vector<prime<Mask>>& primes, std::int64_t product_cost,
             cover_matrix& matrix, std::vector<index_t>& prime_of) {
    std::vector<index_t> row_size(rows_, 0);
    std::vector<index_t> column;
    for (std::size_t p = 0; p < primes.size(); ++p) {
      if ((p & 4095) == 4095 && stop_.should_stop()) return false;
      const prime<Mask>& c = primes[p];
      column.clear();
      for_each_minterm(c.input.pos, c.input.abs,
                       [&](std::uint32_t m) { add_rows(m, c.outputs, column); });
      stop_.charge(entry_work * (column.size() + 1));
      if (column.empty()) continue;
      std::sort(column.begin(), column.end());
      for (const index_t r : column) ++row_size[r];
      matrix.col_rows.items.insert(matrix.col_rows.items.end(), column.begin(), column.end());
      matrix.col_rows.end_list();
      matrix.cost.push_back(product_cost + static_cast<std::int64_t>(literals(c.input, n_)));
      prime_of.push_back(static_cast<index_t>(p));
    }
    index_lists& row_cols = matrix.row_cols;
    row_cols.start.resize(rows_ + 1);
    for (index_t r = 0; r < rows_; ++r) row_cols.start[r + 1] = row_cols.start[r] + row_size[r];
    row_cols.items.resize(row_cols.start[rows_]);
    std::vector<std::size_t> next(row_cols.start.begin(), row_cols.start.end() - 1);
    stop_.charge(entry_work * matrix.col_rows.items.size());
    for (index_t c = 0; c < matrix.col_rows.size(); ++c) {
      for (const index_t r : matrix.col_rows[c]) row_cols.items[next[r]++] = c;
    }
    return !stop_.should_stop();
  }

  // Numbers the (minterm, output) ones: rows of minterm m start at first_row_[m].
  std::size_t number_rows() {
    const std::uint32_t minterms = std::uint32_t{1} << n_;
    ones_.assign(minterms, 0);
    first_row_.assign(minterms, 0);
    rows_ = 0;
    for (std::uint32_t m = 0; m < minterms; ++m) {
      Mask ones = 0;
      for (std::size_t k = 0; k < f_.size(); ++k) {
        if (f_[k].one[m]) ones = static_cast<Mask>(ones | Mask{1} << k);
      }
      ones_[m] = ones;
      first_row_[m] = static_cast<index_t>(rows_);
      rows_ += count_bits(ones);
    }
    return rows_;
  }

  // The rows of output k's ones in `input`.
  void rows_of_output(const cube& input, std::size_t k, std::vector<index_t>& out) const {
    out.clear();
    for_each_minterm(input.pos, input.abs,
                     [&](std::uint32_t m) { add_rows(m, static_cast<Mask>(Mask{1} << k), out); });
  }

 private:
  Mask free_outputs(std::uint32_t m) const {
    Mask mask = 0;
    for (std::size_t k = 0; k < f_.size(); ++k) {
      if (f_[k].one[m] || f_[k].dont_care[m]) mask = static_cast<Mask>(mask | Mask{1} << k);
    }
    return mask;
  }

  void add_rows(std::uint32_t m, Mask outputs, std::vector<index_t>& out) const {
    const Mask ones = ones_[m];
    index_t r = first_row_[m];
    for (std::size_t k = 0; k < f_.size(); ++k) {
      const Mask bit = static_cast<Mask>(Mask{1} << k);
      if (!(ones & bit)) continue;
      if (outputs & bit) out.push_back(r);
      ++r;
    }
  }

  const std::vector<boolean_function>& f_;
  unsigned n_;
  search_stop& stop_;
  std::vector<Mask> ones_;
  std::vector<index_t> first_row_;
  std::size_t rows_ = 0;
};

// The chosen rows, each driving only the outputs it is needed for: a row whose ones are all
// covered by the rows kept so far and after it goes; then each output whose ones there the
// others cover is dropped from it. Rows and literals never grow.
template <class Mask>
void trim(multi_output_search<Mask>& search, const std::vector<prime<Mask>>& chosen,
          std::size_t outputs, std::size_t rows, unsigned n, multi_output_minimum& out) {
  std::vector<std::uint32_t> times(rows, 0);
  std::vector<std::vector<std::vector<index_t>>> entries(chosen.size());
  for (std::size_t c = 0; c < chosen.size(); ++c) {
    entries[c].resize(outputs);
    for (std::size_t k = 0; k < outputs; ++k) {
      if (!(chosen[c].outputs & static_cast<Mask>(Mask{1} << k))) continue;
      search.rows_of_output(chosen[c].input, k, entries[c][k]);
      for (const index_t r : entries[c][k]) ++times[r];
    }
  }
  const auto spare = [&](const std::vector<index_t>& list) {
    return std::all_of(list.begin(), list.end(), [&](index_t r) { return times[r] > 1; });
  };
  const auto release = [&](const std::vector<index_t>& list) {
    for (const index_t r : list) --times[r];
  };
  std::vector<std::pair<cube, std::string>> kept;
  for (std::size_t c = 0; c < chosen.size(); ++c) {
    std::vector<index_t> all;
    for (const std::vector<index_t>& list : entries[c])
      all.insert(all.end(), list.begin(), list.end());
    if (spare(all)) {
      release(all);
      continue;
    }
    std::string drives(outputs, '0');
    for (std::size_t k = 0; k < outputs; ++k) {
      if (!(chosen[c].outputs & static_cast<Mask>(Mask{1} << k))) continue;
      if (spare(entries[c][k])) {
        release(entries[c][k]);
      } else {
        drives[k] = '1';
      }
    }
    kept.emplace_back(chosen[c].input, std::move(drives));
  }
  std::sort(kept.begin(), kept.end());
  minimum_result& result = out.result;
  result.cover.clear();
  out.drives.clear();
  result.literals = 0;
  for (auto& row : kept) {
    result.cover.push_back(row.first);
    result.literals += literals(row.first, n);
    out.drives.push_back(std::move(row.second));
  }
  result.products = result.cover.size();
}

template <class Mask>
multi_output_minimum search_with(const std::vector<boolean_function>& f,
                                 steady::time_point deadline,
                                 const std::function<void(const search_progress&)>& progress,
                                 const search_options& options) {
  const steady::time_point start = steady::now();
  const unsigned n = f.front().variables;
  multi_output_minimum out;
  minimum_result& result = out.result;
  search_stop stop(deadline, options.budget);
  multi_output_search<Mask> search(f, stop);
  const std::size_t rows = search.number_rows();
  stop.charge(std::uint64_t{1} << n);
  if (rows == 0) {
    result.proven = true;
    return out;
  }
  const auto set_end = [&] {
    result.stopped_by = stop.end();
    result.proven = stop.end() == search_end::finished;
    result.work = stop.spent();
    result.lower_bound = std::max<std::size_t>(result.lower_bound, 1);
  };
  std::vector<prime<Mask>> primes;
  if (!search.find_primes(primes)) {
    set_end();
    out.not_searched = "the work budget ran out while finding the multi-output primes";
    return out;
  }
  // A product costs more than all the literals of any cover together: rows come first.
  const std::int64_t product_cost = 16 * static_cast<std::int64_t>(rows) + 17;
  cover_matrix matrix;
  std::vector<index_t> prime_of;
  if (!search.build(primes, product_cost, matrix, prime_of)) {
    set_end();
    out.not_searched = "the work budget ran out while building the covering matrix";
    return out;
  }
  result.primes = prime_of.size();  // those that cover a one
  std::vector<std::uint8_t> essential(matrix.col_rows.size(), 0);
  for (index_t r = 0; r < rows; ++r) {
    if (matrix.row_cols[r].size() == 1) essential[matrix.row_cols[r][0]] = 1;
  }
  result.essential_primes =
      static_cast<std::size_t>(std::count(essential.begin(), essential.end(), 1));
  std::vector<index_t> cover;
  const std::uint64_t greedy_work = greedy_work_estimate(matrix);
  if (!stop.can_afford(greedy_work)) {
    cover = widest_prime_cover(matrix, stop);
  } else {
    const std::size_t entries = matrix.col_rows.items.size();
    stop.set_deadline(deadline - std::chrono::nanoseconds(40 * static_cast<std::int64_t>(entries)));
    stop.hold_back(greedy_work);
    cover_search run(matrix, options, stop, start, product_cost, progress);
    run.run();
    cover = run.best();
    result.nodes = run.nodes();
    result.lower_bound = run.products_bound();
  }
  std::vector<prime<Mask>> chosen;
  for (const index_t c : cover) chosen.push_back(primes[prime_of[c]]);
  trim(search, chosen, f.size(), rows, n, out);
  set_end();
  if (result.proven) result.lower_bound = result.products;
  return out;
}

template <class Mask>
bool problem_with(const std::vector<boolean_function>& f, const search_options& options,
                  multi_output_problem& problem) {
  search_stop stop(steady::time_point::max(), options.budget);
  multi_output_search<Mask> search(f, stop);
  problem.rows = search.number_rows();
  std::vector<prime<Mask>> primes;
  cover_matrix matrix;
  std::vector<index_t> prime_of;
  if (!search.find_primes(primes) || !search.build(primes, 1, matrix, prime_of)) {
    problem.why = "the work budget ran out before the covering problem was built";
    return false;
  }
  for (std::size_t c = 0; c < prime_of.size(); ++c) {
    problem.inputs.push_back(primes[prime_of[c]].input);
    problem.covers.emplace_back(matrix.col_rows[c].begin(), matrix.col_rows[c].end());
  }
  return true;
}

// "900 bytes", "52 KB", "387 MB".
std::string size_text(std::uint64_t bytes) {
  if (bytes < 10000) return std::to_string(bytes) + " bytes";
  if (bytes < 10000000) return std::to_string(bytes / 1000) + " KB";
  return std::to_string(bytes / 1000000) + " MB";
}

std::size_t mask_bytes_of(std::size_t outputs) {
  return outputs <= 8 ? 1 : outputs <= 16 ? 2 : outputs <= 32 ? 4 : 8;
}

}  // namespace

std::string multi_output_not_searched(unsigned inputs, std::size_t outputs,
                                      const search_options& options) {
  if (outputs > 64) return "the multi-output search takes at most 64 outputs";
  std::uint64_t cubes = 1;
  for (unsigned k = 0; k < inputs; ++k) cubes *= 3;
  const std::uint64_t bytes = cubes * (mask_bytes_of(outputs) + 1);
  const std::uint64_t allowed = options.budget / lattice_share;
  if (bytes > allowed) {
    return "its multi-output primes need a lattice of " + size_text(bytes) + ", more than the " +
           size_text(allowed) + " its work budget allows";
  }
  return "";
}

bool multi_output_covering_problem(const std::vector<boolean_function>& outputs,
                                   const search_options& options, multi_output_problem& problem) {
  if (outputs.empty()) return true;
  problem.why = multi_output_not_searched(outputs.front().variables, outputs.size(), options);
  if (!problem.why.empty()) return false;
  const std::size_t mask_bytes = mask_bytes_of(outputs.size());
  if (mask_bytes == 1) return problem_with<std::uint8_t>(outputs, options, problem);
  if (mask_bytes == 2) return problem_with<std::uint16_t>(outputs, options, problem);
  if (mask_bytes == 4) return problem_with<std::uint32_t>(outputs, options, problem);
  return problem_with<std::uint64_t>(outputs, options, problem);
}

multi_output_minimum find_multi_output_minimum(
    const std::vector<boolean_function>& outputs, steady::time_point deadline,
    const std::function<void(const search_progress&)>& progress, const search_options& options) {
  multi_output_minimum out;
  if (outputs.empty()) {
    out.result.proven = true;
    return out;
  }
  out.not_searched = multi_output_not_searched(outputs.front().variables, outputs.size(), options);
  if (!out.not_searched.empty()) return out;
  const std::size_t mask_bytes = mask_bytes_of(outputs.size());
  try {
    if (mask_bytes == 1) return search_with<std::uint8_t>(outputs, deadline, progress, options);
    if (mask_bytes == 2) return search_with<std::uint16_t>(outputs, deadline, progress, options);
    if (mask_bytes == 4) return search_with<std::uint32_t>(outputs, deadline, progress, options);
    return search_with<std::uint64_t>(outputs, deadline, progress, options);
  } catch (const std::bad_alloc&) {
    out.not_searched = "its multi-output primes did not fit the memory this machine gave";
    return out;
  }
}
