// The local search step on matrices small enough to check by hand, and on random ones: every
// cover it keeps covers every row and costs what it says.
#include "cover_local_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "matrix_of_columns.h"

namespace {

search_stop no_stop() {
  return search_stop(std::chrono::steady_clock::time_point::max(),
                     std::numeric_limits<std::uint64_t>::max());
}

// True when `cover` covers every row of `m` and costs `cost`.
bool covers_at_cost(const cover_matrix& m, const std::vector<index_t>& cover, std::int64_t cost) {
  std::vector<std::uint8_t> covered(m.row_cols.size(), 0);
  std::int64_t total = 0;
  for (index_t c : cover) {
    total += m.cost[c];
    for (index_t r : m.col_rows[c]) covered[r] = 1;
  }
  for (std::uint8_t x : covered) {
    if (!x) return false;
  }
  return total == cost;
}

incumbent start_from(const cover_matrix& m, std::vector<index_t> cover) {
  incumbent best;
  std::int64_t cost = 0;
  for (index_t c : cover) cost += m.cost[c];
  best.keep_if_cheaper(std::move(cover), cost);
  return best;
}

TEST(CoverLocalSearch, MovesTakeOneColumnForTheOnesItMakesRedundant) {
  struct move_case {
    const char* name;
    std::size_t rows;
    std::vector<column> columns;
    std::vector<index_t> start, after;
  };
  const std::vector<move_case> cases = {
      // Column 2 covers what 0 and 1 cover: two products become one.
      {"two for one", 4, {{{0, 1}, 10}, {{2, 3}, 10}, {{0, 1, 2, 3}, 12}}, {0, 1}, {2}},
      // Column 1 covers the same row with fewer literals.
      {"cheaper for dearer", 2, {{{0}, 13}, {{0}, 11}, {{1}, 10}}, {0, 2}, {1, 2}},
      // Column 2 would make only column 0 redundant, at a higher cost: nothing moves.
      {"no gain", 3, {{{0}, 10}, {{1, 2}, 10}, {{0, 1}, 11}}, {0, 1}, {0, 1}},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.name);
    const cover_matrix m = make_matrix(c.rows, c.columns);
    incumbent best = start_from(m, c.start);
    search_stop stop = no_stop();
    improve_by_moves(m, stop, best);
    EXPECT_EQ(best.cover, c.after);
    EXPECT_TRUE(covers_at_cost(m, best.cover, best.cost));
  }
}

TEST(CoverLocalSearch, RowWeightingFindsFewerProducts) {
  // Eight rows in a ring, a column for each two neighbours: four columns cover them, the start
  // has five, none of them redundant.
  std::vector<column> pairs;
  for (index_t r = 0; r < 8; ++r) pairs.push_back({{r, (r + 1) % 8}, 10});
  pairs[7].rows = {0, 7};
  const cover_matrix m = make_matrix(8, pairs);
  incumbent best = start_from(m, {0, 1, 3, 5, 6});
  search_stop stop = no_stop();
  row_weighting_search(m, 1000, std::numeric_limits<std::uint64_t>::max(), 1, stop, best);
  EXPECT_EQ(best.cost, 40);
  EXPECT_TRUE(covers_at_cost(m, best.cover, best.cost));
}

TEST(CoverLocalSearch, RandomMatricesKeepCoversAndAreRepeatable) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const std::size_t rows = 30 + random() % 30;
    std::vector<column> columns;
    for (index_t r = 0; r < rows; ++r) columns.push_back({{r}, 100 + r % 7});  // any row alone
    for (int k = 0; k < 60; ++k) {
      std::vector<index_t> in;
      for (index_t r = 0; r < rows; ++r) {
        if (random() % 6 == 0) in.push_back(r);
      }
      if (!in.empty()) columns.push_back({in, static_cast<std::int64_t>(100 + random() % 10)});
    }
    const cover_matrix m = make_matrix(rows, columns);
    std::vector<index_t> singles(rows);
    for (index_t r = 0; r < rows; ++r) singles[r] = r;
    std::int64_t results[2] = {0, 0};
    for (std::int64_t& result : results) {
      incumbent best = start_from(m, singles);
      const std::int64_t start = best.cost;
      search_stop stop = no_stop();
      row_weighting_search(m, 2000, std::numeric_limits<std::uint64_t>::max(), 3, stop, best);
      improve_by_moves(m, stop, best);
      EXPECT_LT(best.cost, start);
      EXPECT_TRUE(covers_at_cost(m, best.cover, best.cost));
      result = best.cost;
    }
    EXPECT_EQ(results[0], results[1]);
  }
}

}  // namespace
