#include "removable_together.h"

#include <algorithm>
#include <cstdint>

namespace {

// More candidates, or more incidences of candidates and ones, are not weighed.
constexpr std::size_t most_candidates = 4096;
constexpr std::size_t most_incidences = std::size_t{1} << 22;
// Nodes of the exact search: a fixed count, so that the answer is the same on every machine.
constexpr std::size_t search_nodes = 200000;

struct implicant_cube {
  std::uint16_t pos, abs;
};

// Greedy: the column that covers the most uncovered rows, until every row is covered.
std::vector<std::uint32_t> greedy_cover(const std::vector<std::vector<std::uint32_t>>& rows_of,
                                        const std::vector<std::vector<std::uint32_t>>& columns_of) {
  std::vector<bool> covered(columns_of.size());
  std::vector<std::size_t> gain(rows_of.size());
  for (std::size_t c = 0; c < rows_of.size(); ++c) gain[c] = rows_of[c].size();
  std::vector<std::uint32_t> chosen;
  for (std::size_t left = columns_of.size(); left > 0;) {
    const auto c =
        static_cast<std::uint32_t>(std::max_element(gain.begin(), gain.end()) - gain.begin());
    chosen.push_back(c);
    for (const std::uint32_t r : rows_of[c]) {
      if (covered[r]) continue;
      covered[r] = true;
      --left;
      for (const std::uint32_t d : columns_of[r]) --gain[d];
    }
  }
  return chosen;
}

// Depth-first: the first uncovered row with the fewest columns, each of its columns in turn; a
// branch that cannot beat the best is cut by the count alone.
struct exact_search {
  const std::vector<std::vector<std::uint32_t>>& columns_of_row;
  const std::vector<std::vector<std::uint32_t>>& rows_of_column;
  std::vector<std::uint32_t> best, chosen;
  std::vector<std::uint32_t> cover_count;  // per row, chosen columns covering it
  std::size_t nodes = 0;
  bool finished = true;

  void dive(std::size_t uncovered) {
    if (++nodes > search_nodes) {
      finished = false;
      return;
    }
    if (uncovered == 0) {
      if (chosen.size() < best.size()) best = chosen;
      return;
    }
    if (chosen.size() + 1 >= best.size()) return;
    std::size_t row = SIZE_MAX;
    for (std::size_t r = 0; r < columns_of_row.size(); ++r) {
      if (cover_count[r] == 0 &&
          (row == SIZE_MAX || columns_of_row[r].size() < columns_of_row[row].size())) {
        row = r;
      }
    }
    for (const std::uint32_t c : columns_of_row[row]) {
      std::size_t newly = 0;
      for (const std::uint32_t r : rows_of_column[c]) newly += cover_count[r]++ == 0;
      chosen.push_back(c);
      dive(uncovered - newly);
      chosen.pop_back();
      for (const std::uint32_t r : rows_of_column[c]) --cover_count[r];
      if (!finished) return;
    }
  }
};

}  // namespace

std::optional<removable_sets> removable_together(const product_list& products, unsigned n,
                                                 const minterm_set& ones) {
  std::vector<std::size_t> implicants;
  std::vector<implicant_cube> cubes;
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (!products.has(i, product_list::implicant_flag)) continue;
    implicants.push_back(i);
    cubes.push_back({products.pos(i), products.abs(i)});
  }
  const coverage_counts coverage = count_coverage(n, cubes);
  minterm_set once(n);
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    once.word(w) = ones.word(w) & ~coverage.twice.word(w);
  }
  const cube_unions once_unions(once);
  removable_sets out;
  std::vector<std::size_t> candidates;
  std::vector<implicant_cube> kept;
  for (std::size_t k = 0; k < implicants.size(); ++k) {
    const implicant_cube c = cubes[k];
    if (once_unions.meets(c.pos, c.abs, n)) {
      kept.push_back(c);
    } else {
      candidates.push_back(implicants[k]);
    }
  }
  if (candidates.empty()) return out;
  if (candidates.size() > most_candidates) return std::nullopt;
  // The minterms that the kept implicants cover, by the lattice: bounded whatever their size.
  const minterm_set kept_cover = count_coverage(n, kept).once;
  // The rows: ones that only candidates cover, numbered in order of first meeting.
  std::vector<std::vector<std::uint32_t>> rows_of_column(candidates.size());
  std::vector<std::vector<std::uint32_t>> columns_of_row;
  std::vector<std::uint32_t> row_of(std::size_t{1} << n, UINT32_MAX);
  std::size_t incidences = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const std::size_t i = candidates[c];
    const bool within = for_each_cube_word(
        products.pos(i), products.abs(i), n, [&](std::size_t w, std::uint64_t pattern) {
          for_each_bit(ones.word(w) & ~kept_cover.word(w) & pattern, w, [&](std::uint32_t m) {
            if (row_of[m] == UINT32_MAX) {
              row_of[m] = static_cast<std::uint32_t>(columns_of_row.size());
              columns_of_row.emplace_back();
            }
            columns_of_row[row_of[m]].push_back(static_cast<std::uint32_t>(c));
            rows_of_column[c].push_back(row_of[m]);
            ++incidences;
          });
          return incidences <= most_incidences;
        });
    if (!within) return std::nullopt;
  }
  exact_search search{columns_of_row, rows_of_column, {}, {}, {}, 0, true};
  search.best = greedy_cover(rows_of_column, columns_of_row);
  search.cover_count.assign(columns_of_row.size(), 0);
  search.dive(columns_of_row.size());
  out.largest = search.finished;
  std::vector<bool> keep(candidates.size());
  for (const std::uint32_t c : search.best) keep[c] = true;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    (keep[c] ? out.one_alone : out.together).push_back(candidates[c]);
  }
  return out;
}
