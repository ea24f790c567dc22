// Where the search's small choices break ties and end phases: each decides which cover a search
// cut by its budget gives, so each is pinned here on a matrix small enough to see the answer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "active_matrix.h"
#include "branching.h"
#include "cover_heuristics.h"
#include "incumbent.h"
#include "matrix_of_columns.h"
#include "search_stop.h"

namespace {

search_stop unlimited() {
  return search_stop(std::chrono::steady_clock::now() + std::chrono::hours(1),
                     std::numeric_limits<std::uint64_t>::max() / 2);
}

// A phase of `more` nodes runs exactly those nodes: the stop comes at the node after them.
TEST(TieBreaks, PhaseEndsAfterItsNodes) {
  search_stop stop = unlimited();
  stop.count_node();
  stop.end_phase_after(2);
  stop.count_node();
  stop.count_node();
  EXPECT_FALSE(stop.should_stop());
  stop.count_node();
  EXPECT_TRUE(stop.should_stop());
  EXPECT_FALSE(stop.cut_short());  // a phase's end, not the budget's
}

// Rows 0 and 1 lie in columns 0 and 1 alike, row 2 in column 2 alone. The quick covers take,
// for each row not yet covered, the column with the most rows: the first of equals.
TEST(TieBreaks, WidestColumnIsTheFirstOfEquals) {
  const cover_matrix m = make_matrix(3, {{{0, 1}, 5}, {{0, 1}, 5}, {{2}, 5}});
  search_stop stop = unlimited();
  EXPECT_EQ(widest_prime_cover(m, stop), (std::vector<index_t>{0, 2}));
  const active_matrix a(m);
  incumbent best;
  quick_cover(a, stop, best);
  EXPECT_EQ(best.cover, (std::vector<index_t>{0, 2}));
  // Of columns with as many rows, the cheaper.
  const cover_matrix cheaper_second = make_matrix(3, {{{0, 1}, 6}, {{0, 1}, 5}, {{2}, 5}});
  EXPECT_EQ(widest_prime_cover(cheaper_second, stop), (std::vector<index_t>{1, 2}));
}

// The relaxation's branching column is the one nearest one half, and a fraction within 1e-6 of
// 0 or 1 counts as whole: with no other, the search branches on a row instead.
TEST(TieBreaks, NearlyWholeFractionsAreNotBranchedOn) {
  const cover_matrix m = make_matrix(2, {{{0}, 1}, {{1}, 1}, {{0, 1}, 1}});
  const active_matrix a(m);
  const std::vector<double> reduced(3, 0.0);
  search_stop stop = unlimited();
  const std::vector<double> nearly_whole = {1 - 1e-7, 1e-7, 1};
  EXPECT_FALSE(choose_branching(a, &nearly_whole, reduced, stop).on_column);
  const std::vector<double> halves = {0.3, 0.5, 0.5};
  const branching b = choose_branching(a, &halves, reduced, stop);
  EXPECT_TRUE(b.on_column);
  EXPECT_EQ(b.column, 1u);  // the first of equals
}

}  // namespace
