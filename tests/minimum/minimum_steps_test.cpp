// The steps of the minimum search, each on a matrix small enough to check by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "active_matrix.h"
#include "cover_heuristics.h"
#include "cover_matrix.h"
#include "dual_ascent_bound.h"
#include "incumbent.h"
#include "lagrangian_bound.h"
#include "matrix_of_columns.h"
#include "reductions.h"
#include "row_groups.h"
#include "search_stop.h"

namespace {

search_stop no_stop() {
  return search_stop(std::chrono::steady_clock::time_point::max(),
                     std::numeric_limits<std::uint64_t>::max());
}

std::vector<index_t> alive(const std::vector<std::uint8_t>& flags) {
  std::vector<index_t> result;
  for (index_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) result.push_back(i);
  }
  return result;
}

struct reduction_case {
  const char* name;
  std::size_t rows;
  std::vector<column> columns;
  std::vector<index_t> chosen, alive_cols, alive_rows;
};

TEST(MinimumSteps, ReductionsKeepAMinimum) {
  const std::vector<reduction_case> cases = {
      // B lies in A at the same cost, D in C at a higher one: both go, then A and C are
      // essential.
      {"dominated columns", 3, {{{0, 1}, 5}, {{0}, 5}, {{1, 2}, 5}, {{2}, 6}}, {0, 2}, {}, {}},
      // A covers B's row but costs more: nothing goes.
      {"dearer column stays", 2, {{{0, 1}, 6}, {{0}, 5}, {{1}, 5}}, {}, {0, 1, 2}, {0, 1}},
      // Row 3 is in every column, so covering row 0 covers it.
      {"dominated row",
       4,
       {{{0, 1, 3}, 5}, {{1, 2, 3}, 5}, {{0, 2, 3}, 5}},
       {},
       {0, 1, 2},
       {0, 1, 2}},
  };
  for (const reduction_case& c : cases) {
    SCOPED_TRACE(c.name);
    const cover_matrix m = make_matrix(c.rows, c.columns);
    active_matrix a(m);
    search_stop stop = no_stop();
    EXPECT_TRUE(reduce(a, max_cost, stop));
    std::vector<index_t> chosen = a.chosen;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(alive(a.col_alive), c.alive_cols);
    EXPECT_EQ(alive(a.row_alive), c.alive_rows);
    // The trail restores the whole matrix.
    a.undo(0);
    const active_matrix fresh(m);
    EXPECT_EQ(a.row_alive, fresh.row_alive);
    EXPECT_EQ(a.col_alive, fresh.col_alive);
    EXPECT_EQ(a.row_count, fresh.row_count);
    EXPECT_EQ(a.col_count, fresh.col_count);
    EXPECT_EQ(a.alive_rows, fresh.alive_rows);
    EXPECT_TRUE(a.chosen.empty());
    EXPECT_EQ(a.cost, 0);
  }
}

struct bound_case {
  const char* name;
  std::size_t rows;
  std::vector<column> columns;
  std::int64_t dual, lagrangian_rounded, minimum;
};

TEST(MinimumSteps, BoundsOnTinyMatrices) {
  const std::vector<bound_case> cases = {
      // Three rows round a cycle of three unit columns: the LP gives 1.5, the dual's greedy
      // row 1, and the whole units of the Lagrangian bound reach the minimum, 2.
      {"cycle", 3, {{{0, 1}, 1}, {{1, 2}, 1}, {{0, 2}, 1}}, 1, 2, 2},
      // Two rows no column shares: each costs its cheapest column.
      {"disjoint", 2, {{{0}, 3}, {{0}, 4}, {{1}, 2}}, 5, 5, 5},
      // One column covers all: the bound may not exceed it.
      {"one wide column", 3, {{{0, 1, 2}, 7}, {{0}, 1}, {{1}, 1}, {{2}, 1}}, 3, 3, 3},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(c.name);
    const cover_matrix m = make_matrix(c.rows, c.columns);
    const active_matrix a(m);
    search_stop stop = no_stop();
    dual_ascent_bound dual(m);
    EXPECT_EQ(dual(a, stop), c.dual);
    lagrangian_bound relaxation(m);
    const incumbent none;
    const double bound =
        relaxation.run(a, {3000, 2.0, 30, 0}, none, max_cost, cost_rounding::of(m), stop, [] {});
    EXPECT_LE(bound, static_cast<double>(c.minimum) + 1e-9);
    EXPECT_EQ(cost_rounding::of(m)(bound), c.lagrangian_rounded);
    // The greedy cover completes to a cover no cheaper than the minimum.
    incumbent best;
    greedy_complete(a, nullptr, 1, stop, best);
    EXPECT_GE(best.cost, c.minimum);
    EXPECT_NE(best.cost, max_cost);
  }
}

TEST(MinimumSteps, IncumbentKeepsOnlyCheaperCovers) {
  incumbent best;
  int improvements = 0;
  best.on_improve = [&] { ++improvements; };
  EXPECT_TRUE(best.keep_if_cheaper({1, 2}, 10));
  EXPECT_FALSE(best.keep_if_cheaper({3}, 10));
  EXPECT_FALSE(best.keep_if_cheaper({4}, 12));
  EXPECT_TRUE(best.keep_if_cheaper({5}, 8));
  EXPECT_EQ(best.cover, std::vector<index_t>{5});
  EXPECT_EQ(best.cost, 8);
  EXPECT_EQ(improvements, 2);
}

TEST(MinimumSteps, GroupsShareNoColumnSmallestFirst) {
  // Rows 0-2 linked through columns 0 and 1; row 3 alone in column 2.
  const cover_matrix m = make_matrix(4, {{{0, 1}, 1}, {{1, 2}, 1}, {{3}, 1}});
  const active_matrix a(m);
  row_groups groups(m);
  search_stop stop = no_stop();
  const std::vector<std::vector<index_t>> expected = {{3}, {0, 1, 2}};
  EXPECT_EQ(groups(a, stop), expected);
  EXPECT_EQ(a.row_with_fewest_columns(), std::make_pair(index_t{0}, index_t{1}));
}

}  // namespace
