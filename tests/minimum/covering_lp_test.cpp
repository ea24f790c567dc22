// The linear relaxation of the covering problem: its value on matrices solved by hand, and its
// bounds (with and without a given column) against every cover of small random matrices.
#include "covering_lp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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

search_stop stop_after(std::uint64_t budget) {
  return search_stop(std::chrono::steady_clock::time_point::max(), budget);
}

// The checked dual is feasible, and the fractions cover every alive row at the value found:
// together they prove the value optimal.
void expect_optimal_pair(const active_matrix& a, const covering_lp& lp) {
  const cover_matrix& m = a.matrix;
  const std::vector<double> y = lp.dual();
  double dual_sum = 0, primal_cost = 0;
  for (index_t r = 0; r < y.size(); ++r) {
    EXPECT_GE(y[r], 0);
    if (!a.row_alive[r]) continue;
    dual_sum += y[r];
    double covered = 0;
    for (index_t c : m.row_cols[r]) {
      if (a.col_alive[c]) covered += lp.fraction()[c];
    }
    EXPECT_GE(covered, 1 - 1e-6) << "row " << r;
  }
  for (index_t c = 0; c < m.cost.size(); ++c) {
    if (!a.col_alive[c]) continue;
    double load = 0;
    for (index_t r : m.col_rows[c]) {
      if (a.row_alive[r]) load += y[r];
    }
    EXPECT_LE(load, static_cast<double>(m.cost[c])) << "column " << c;  // exact: y in 2^-20
    primal_cost += lp.fraction()[c] * static_cast<double>(m.cost[c]);
  }
  EXPECT_NEAR(dual_sum, primal_cost, 1e-4 * (1 + primal_cost));
  EXPECT_NEAR(lp.value(), primal_cost, 1e-4 * (1 + primal_cost));
}

struct hand_case {
  const char* name;
  std::size_t rows;
  std::vector<column> columns;
  double value;        // the relaxation's optimum, solved by hand
  std::int64_t bound;  // its ceiling
};

TEST(CoveringLp, ValueOfMatricesSolvedByHand) {
  const std::vector<hand_case> cases = {
      // Each column half: x = 1/2 each.
      {"triangle", 3, {{{0, 1}, 2}, {{1, 2}, 2}, {{0, 2}, 2}}, 3.0, 3},
      {"triangle, unit costs", 3, {{{0, 1}, 1}, {{1, 2}, 1}, {{0, 2}, 1}}, 1.5, 2},
      {"odd cycle of five",
       5,
       {{{0, 1}, 1}, {{1, 2}, 1}, {{2, 3}, 1}, {{3, 4}, 1}, {{0, 4}, 1}},
       2.5,
       3},
      // One column covers all for less than the singles together.
      {"one column beats three", 3, {{{0, 1, 2}, 5}, {{0}, 2}, {{1}, 2}, {{2}, 2}}, 5.0, 5},
      // A row with one column takes it whole; the triangle on the other rows adds 1.5 * 3.
      {"essential plus triangle", 4, {{{3}, 7}, {{0, 1}, 3}, {{1, 2}, 3}, {{0, 2}, 3}}, 11.5, 12},
      // Weighted: products of 100 plus literals; the fractional half saves one product.
      {"weighted cycle", 3, {{{0, 1}, 103}, {{1, 2}, 104}, {{0, 2}, 105}, {{0}, 101}}, 156.0, 156},
  };
  for (const hand_case& c : cases) {
    SCOPED_TRACE(c.name);
    const cover_matrix m = make_matrix(c.rows, c.columns);
    active_matrix a(m);
    covering_lp lp(m);
    search_stop stop = stop_after(std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(lp.solve(a, stop));
    EXPECT_TRUE(lp.optimal());
    EXPECT_NEAR(lp.value(), c.value, 1e-6);
    EXPECT_EQ(lp.bound(), c.bound);
    expect_optimal_pair(a, lp);
  }
}

// The cheapest cover of the alive rows by alive columns, among those with column `must` (or
// any, when none); the columns already chosen not counted.
std::int64_t brute_force(const active_matrix& a, index_t must = ~index_t{0}) {
  const cover_matrix& m = a.matrix;
  const std::size_t cols = m.cost.size();
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (std::uint32_t set = 0; set < (1u << cols); ++set) {
    if (must != ~index_t{0} && !(set >> must & 1)) continue;
    std::int64_t cost = 0;
    std::vector<std::uint8_t> covered(m.row_cols.size(), 0);
    bool allowed = true;
    for (index_t c = 0; c < cols; ++c) {
      if (!(set >> c & 1)) continue;
      if (!a.col_alive[c]) allowed = false;
      cost += m.cost[c];
      for (index_t r : m.col_rows[c]) covered[r] = 1;
    }
    if (!allowed) continue;
    bool all = true;
    for (index_t r = 0; r < covered.size(); ++r) all = all && (covered[r] || !a.row_alive[r]);
    if (all && cost < best) best = cost;
  }
  return best;
}

// Small random matrices, some rows and columns removed as at a node of the search: the bound
// and the bound with each column never exceed the cheapest such cover, so fixing a column
// whose bound reaches the optimum never removes a column of any optimum; and the relaxation
// is optimal. Cut short after a few pivots, the bounds still hold; and so they do from the
// tableau of the whole matrix re-optimised for the node.
TEST(CoveringLp, BoundsNeverExceedTheCheapestCover) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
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
    // A tableau of the whole matrix, re-optimised below for the node.
    covering_lp warm(m);
    search_stop whole = stop_after(~std::uint64_t{0});
    const bool prepared = warm.prepare(a, whole);
    if (random() % 2) a.remove_col(static_cast<index_t>(random() % cols));
    if (random() % 2) a.select(static_cast<index_t>(random() % cols));
    const std::int64_t optimum = brute_force(a);
    if (optimum == std::numeric_limits<std::int64_t>::max() || a.alive_rows == 0) continue;
    if (prepared) {
      ASSERT_TRUE(warm.holds(a));
      warm.resolve(a, whole);
      EXPECT_TRUE(warm.optimal());
      EXPECT_LE(warm.bound(), optimum) << "trial " << trial << ", from the whole matrix";
      for (index_t c = 0; c < cols; ++c) {
        const std::int64_t with_c = brute_force(a, c);
        if (a.col_alive[c] && with_c != std::numeric_limits<std::int64_t>::max()) {
          EXPECT_LE(warm.bound_with(c), with_c) << "trial " << trial << ", column " << c;
        }
      }
    }
    for (const bool cut_short : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << (cut_short ? ", cut short" : ""));
      covering_lp lp(m);
      search_stop stop = stop_after(cut_short ? random() % 60 : ~std::uint64_t{0});
      stop.charge(0);
      if (!lp.solve(a, stop)) continue;
      EXPECT_LE(lp.bound(), optimum);
      if (!cut_short) {
        EXPECT_TRUE(lp.optimal());
        expect_optimal_pair(a, lp);
      }
      for (index_t c = 0; c < cols; ++c) {
        if (!a.col_alive[c]) continue;
        const std::int64_t with_c = brute_force(a, c);
        if (with_c == std::numeric_limits<std::int64_t>::max()) continue;
        EXPECT_LE(lp.bound_with(c), with_c) << "column " << c;
      }
    }
  }
}

// The relaxation changes how fast the search goes, never the minimum it proves: with it at
// every node and without it, the same products and literals on random functions of 7 to 9
// variables (dense enough that the search branches).
TEST(CoveringLp, SearchFindsTheSameMinimumWithAndWithout) {
  std::mt19937 random(11);
  for (unsigned n = 7; n <= 9; ++n) {
    for (int round = 0; round < 4; ++round) {
      const boolean_function f = random_function(n, random, 45, 10);
      search_options with, without;
      with.relaxation_entries = std::numeric_limits<std::size_t>::max();
      with.relaxation_work_first = std::numeric_limits<std::uint32_t>::max();
      without.relaxation_entries = 0;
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
