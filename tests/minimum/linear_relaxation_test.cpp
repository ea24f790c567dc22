// The linear relaxation of the covering problem: its value on matrices solved by hand (with and
// without the count row), its bounds (with and without a given column) against every cover of
// small random matrices at nodes of a search, and the search's minimum with and without it.
#include "linear_relaxation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "active_matrix.h"
#include "cover_matrix.h"
#include "matrix_of_columns.h"
#include "minimum.h"
#include "random_function.h"
#include "search_stop.h"

namespace {

constexpr std::int64_t none_found = std::numeric_limits<std::int64_t>::max();

search_stop stop_after(std::uint64_t budget) {
  return search_stop(std::chrono::steady_clock::time_point::max(), budget);
}

column_count exactly(std::int64_t k) { return {k, k}; }

struct hand_case {
  const char* name;
  std::size_t rows;
  std::vector<column> columns;
  column_count count;
  double value;        // the relaxation's optimum, solved by hand
  std::int64_t bound;  // its ceiling
};

TEST(LinearRelaxation, ValueOfMatricesSolvedByHand) {
  const column_count any;
  const std::vector<hand_case> cases = {
      // Each column half: x = 1/2 each.
      {"triangle", 3, {{{0, 1}, 2}, {{1, 2}, 2}, {{0, 2}, 2}}, any, 3.0, 3},
      {"triangle, unit costs", 3, {{{0, 1}, 1}, {{1, 2}, 1}, {{0, 2}, 1}}, any, 1.5, 2},
      // Two columns exactly: the halves no longer do, any two whole columns cost 2.
      {"triangle, two columns", 3, {{{0, 1}, 1}, {{1, 2}, 1}, {{0, 2}, 1}}, exactly(2), 2.0, 2},
      {"odd cycle of five",
       5,
       {{{0, 1}, 1}, {{1, 2}, 1}, {{2, 3}, 1}, {{3, 4}, 1}, {{0, 4}, 1}},
       any,
       2.5,
       3},
      // One column covers all for less than the singles together.
      {"one column beats three", 3, {{{0, 1, 2}, 5}, {{0}, 2}, {{1}, 2}, {{2}, 2}}, any, 5.0, 5},
      // A row with one column takes it whole; the triangle on the other rows adds 1.5 * 3.
      {"essential plus triangle",
       4,
       {{{3}, 7}, {{0, 1}, 3}, {{1, 2}, 3}, {{0, 2}, 3}},
       any,
       11.5,
       12},
      // Weighted: products of 100 plus literals; the fractional half saves one product.
      {"weighted cycle",
       3,
       {{{0, 1}, 103}, {{1, 2}, 104}, {{0, 2}, 105}, {{0}, 101}},
       any,
       156.0,
       156},
      // With two products exactly: y = (0, 3, 0) and 101 per column prove 205 = {1,2} + {0}.
      {"weighted cycle, two products",
       3,
       {{{0, 1}, 103}, {{1, 2}, 104}, {{0, 2}, 105}, {{0}, 101}},
       exactly(2),
       205.0,
       205},
  };
  for (const hand_case& c : cases) {
    SCOPED_TRACE(c.name);
    const cover_matrix m = make_matrix(c.rows, c.columns);
    const active_matrix a(m);
    linear_relaxation lp(m);
    search_stop stop = stop_after(std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(lp.prepare(a, 1'000, stop));
    lp.solve(a, c.count, stop);
    EXPECT_TRUE(lp.optimal());
    EXPECT_NEAR(lp.value(), c.value, 1e-4);
    EXPECT_EQ(lp.bound(), c.bound);
  }
}

TEST(LinearRelaxation, NoCoverWithinTheCountProvesALargeBound) {
  // Four rows, one column each: two columns cannot cover them.
  const cover_matrix m = make_matrix(4, {{{0}, 3}, {{1}, 3}, {{2}, 3}, {{3}, 3}});
  const active_matrix a(m);
  linear_relaxation lp(m);
  search_stop stop = stop_after(std::numeric_limits<std::uint64_t>::max());
  ASSERT_TRUE(lp.prepare(a, 1'000, stop));
  lp.solve(a, {0, 2}, stop);
  EXPECT_TRUE(lp.infeasible());
  EXPECT_GT(lp.bound(), 1'000'000);
  // More rows than allowed: nothing is built.
  linear_relaxation small(m);
  EXPECT_FALSE(small.prepare(a, 3, stop));
  EXPECT_FALSE(small.holds(a));
}

// The cheapest cover of the alive rows by alive columns (the chosen ones not counted), among
// those with column `must` in (or out, with `without`), and with `count` columns when given.
std::int64_t brute_force(const active_matrix& a, index_t must = ~index_t{0}, bool without = false,
                         std::int64_t count = -1) {
  const cover_matrix& m = a.matrix;
  const std::size_t cols = m.cost.size();
  std::int64_t best = none_found;
  for (std::uint32_t set = 0; set < (1u << cols); ++set) {
    if (must != ~index_t{0} && (set >> must & 1) == (without ? 1u : 0u)) continue;
    std::int64_t cost = 0, size = 0;
    std::vector<std::uint8_t> covered(m.row_cols.size(), 0);
    bool allowed = true;
    for (index_t c = 0; c < cols; ++c) {
      if (!(set >> c & 1)) continue;
      if (!a.col_alive[c]) allowed = false;
      cost += m.cost[c];
      ++size;
      for (index_t r : m.col_rows[c]) covered[r] = 1;
    }
    if (!allowed || (count >= 0 && size != count)) continue;
    bool all = true;
    for (index_t r = 0; r < covered.size(); ++r) all = all && (covered[r] || !a.row_alive[r]);
    if (all && cost < best) best = cost;
  }
  return best;
}

// Small random matrices, some rows and columns removed or chosen as at a node of the search,
// sometimes with the count row: the bound, and the bounds with and without each column, never
// exceed the cheapest such cover, so fixing a column by them never removes a column of every
// optimum. From the program of the whole matrix (warm, as the search uses it), a fresh one, and
// one cut short after a few units of work.
TEST(LinearRelaxation, BoundsNeverExceedTheCheapestCover) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t rows = 2 + random() % 7, cols = 2 + random() % 9;
    std::vector<column> columns(cols);
    for (column& c : columns) {
      for (index_t r = 0; r < rows; ++r) {
        if (random() % 3 == 0) c.rows.push_back(r);
      }
      c.cost = trial % 2 ? 1 + static_cast<std::int64_t>(random() % 4)
                         : 50 + static_cast<std::int64_t>(random() % 6);
    }
    const cover_matrix m = make_matrix(rows, columns);
    active_matrix a(m);
    linear_relaxation whole(m);
    search_stop unlimited = stop_after(~std::uint64_t{0});
    ASSERT_TRUE(whole.prepare(a, 1'000'000, unlimited));
    whole.solve(a, {}, unlimited);  // a basis of the parent, to start the node from
    if (random() % 2) a.remove_col(static_cast<index_t>(random() % cols));
    if (random() % 2) a.select(static_cast<index_t>(random() % cols));
    if (random() % 3 == 0) a.remove_row(static_cast<index_t>(random() % rows));
    if (a.alive_rows == 0) continue;
    const std::int64_t count = random() % 2 ? 1 + static_cast<std::int64_t>(random() % 3) : -1;
    const column_count bounds = count < 0 ? column_count{} : exactly(count);
    const std::int64_t optimum = brute_force(a, ~index_t{0}, false, count);
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", way " << way);
      linear_relaxation fresh(m);
      linear_relaxation& lp = way == 0 ? whole : fresh;
      search_stop stop = stop_after(way == 2 ? random() % 200 : ~std::uint64_t{0});
      if (way > 0 && !fresh.prepare(a, 1'000'000, unlimited)) continue;
      ASSERT_TRUE(lp.holds(a));
      lp.solve(a, bounds, stop);
      if (way < 2) {
        EXPECT_TRUE(lp.optimal() || lp.infeasible());
      }
      if (optimum != none_found) {
        EXPECT_LE(lp.bound(), optimum);
      } else if (way < 2 && count < 0) {
        EXPECT_TRUE(lp.infeasible());
      }
      for (index_t c = 0; c < cols; ++c) {
        if (!a.col_alive[c]) continue;
        const std::int64_t with_c = brute_force(a, c, false, count);
        const std::int64_t without_c = brute_force(a, c, true, count);
        if (with_c != none_found) {
          EXPECT_LE(lp.bound_with(c), with_c) << "column " << c;
        }
        if (without_c != none_found) {
          EXPECT_LE(lp.bound_without(c), without_c) << "column " << c;
        }
      }
    }
  }
}

// The relaxation changes how fast the search goes, never the minimum it proves: with it at
// every node and without it (the Lagrangian bound alone), the same products and literals on
// random functions of 7 to 9 variables (dense enough that the search branches).
TEST(LinearRelaxation, SearchFindsTheSameMinimumWithAndWithout) {
  std::mt19937 random(11);
  for (unsigned n = 7; n <= 9; ++n) {
    for (int round = 0; round < 4; ++round) {
      const boolean_function f = random_function(n, random, 45, 10);
      search_options with, without;
      without.relaxation_rows = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
      const minimum_result a = find_minimum(f, deadline, {}, with);
      const minimum_result b = find_minimum(f, deadline, {}, without);
      ASSERT_TRUE(a.proven && b.proven) << "n=" << n << " round=" << round;
      EXPECT_EQ(std::make_pair(a.products, a.literals), std::make_pair(b.products, b.literals))
          << "n=" << n << " round=" << round;
    }
  }
}

}  // namespace
