// Searches cut by their work budget, at several budgets, give these stored results: where a
// budget cuts the search (the node count at a phase's end, the pivoting of the relaxation, the
// rounding and the greedy covers that find the first covers) decides the cover a class gets
// when the search does not finish. A change that moves any of them changes a number here; if
// the change is meant, the numbers are stored again: a failing run prints each row
// from the first that differs, as it stands in the table.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "minimum.h"
#include "random_function.h"

namespace {

// FNV-1a over the cover's masks, in order: one number that changes with any product.
std::uint64_t cover_hash(const std::vector<cube>& cover) {
  std::uint64_t hash = 14695981039346656037u;
  for (const cube& c : cover) {
    for (const std::uint16_t mask : {c.pos, c.abs}) {
      for (int byte = 0; byte < 2; ++byte) {
        hash = (hash ^ ((mask >> (8 * byte)) & 0xFFu)) * 1099511628211u;
      }
    }
  }
  return hash;
}

struct budget_case {
  unsigned variables, one_percent, dc_percent, seed;
  std::uint64_t budget;
  std::size_t products, literals, lower_bound;
  std::uint64_t hash;
  search_end stopped_by;
};

TEST(BudgetCut, SearchCutByItsBudgetGivesTheStoredResult) {
  const budget_case cases[] = {
      {8, 30, 20, 7, 20000, 46, 284, 33, 18308949723602617504u, search_end::budget},
      {8, 30, 20, 7, 100000, 35, 215, 35, 4895831742571842392u, search_end::finished},
      {8, 30, 20, 7, 500000, 35, 215, 35, 4895831742571842392u, search_end::finished},
      {8, 30, 20, 8, 20000, 46, 279, 34, 10847159105075594432u, search_end::budget},
      {8, 30, 20, 8, 100000, 35, 215, 35, 7159133133613360075u, search_end::finished},
      {8, 30, 20, 8, 500000, 35, 215, 35, 7159133133613360075u, search_end::finished},
      {9, 50, 10, 1, 200000, 82, 534, 66, 2403631327374404867u, search_end::budget},
      {9, 50, 10, 1, 600000, 75, 494, 70, 17725963460970680714u, search_end::budget},
      {9, 50, 10, 1, 2000000, 74, 490, 72, 6550775136509627363u, search_end::budget},
      {9, 50, 10, 1, 6000000, 73, 484, 72, 16856023421436548587u, search_end::budget},
      {9, 50, 10, 2, 200000, 79, 531, 67, 9783525707955723692u, search_end::budget},
      {9, 50, 10, 2, 600000, 72, 492, 72, 14727545093797662244u, search_end::budget},
      {9, 50, 10, 2, 2000000, 72, 490, 72, 13445463770080338179u, search_end::budget},
      {9, 50, 10, 2, 6000000, 72, 489, 72, 12805809264873445758u, search_end::finished},
      {10, 40, 20, 3, 200000, 195, 1486, 105, 11360966262281682817u, search_end::budget},
      {10, 40, 20, 3, 2000000, 125, 942, 118, 1758541762116807376u, search_end::budget},
      {10, 40, 20, 3, 20000000, 121, 915, 119, 12267330375610478357u, search_end::budget},
      {10, 40, 20, 4, 200000, 190, 1446, 118, 11825825429924662375u, search_end::budget},
      {10, 40, 20, 4, 2000000, 129, 978, 127, 1941587230580137090u, search_end::budget},
      {10, 40, 20, 4, 20000000, 128, 968, 128, 2877934631185853074u, search_end::budget},
      {11, 50, 10, 5, 2000000, 288, 2413, 218, 2140008069209467952u, search_end::budget},
      {11, 50, 10, 5, 20000000, 257, 2182, 248, 1247603612955349211u, search_end::budget},
      {11, 50, 10, 5, 60000000, 253, 2148, 248, 5457093418254434197u, search_end::budget},
      {12, 55, 5, 6, 30000, 816, 7728, 1, 16858427357112143999u, search_end::budget},
      {12, 55, 5, 6, 100000, 816, 7728, 1, 16858427357112143999u, search_end::budget},
      {12, 55, 5, 6, 300000, 816, 7728, 240, 16858427357112143999u, search_end::budget},
      {12, 55, 5, 6, 600000, 816, 7728, 322, 16858427357112143999u, search_end::budget},
      {12, 55, 5, 6, 6000000, 576, 5363, 422, 14759927573856940245u, search_end::budget},
      {12, 55, 5, 6, 60000000, 520, 4908, 488, 4740712909259750232u, search_end::budget},
      {13, 50, 10, 9, 100000, 1562, 16189, 1, 6858266899260755365u, search_end::budget},
      {13, 50, 10, 9, 300000, 1562, 16189, 179, 6858266899260755365u, search_end::budget},
      {13, 50, 10, 9, 1000000, 1562, 16189, 434, 6858266899260755365u, search_end::budget},
      {13, 50, 10, 9, 2000000, 1562, 16189, 585, 6858266899260755365u, search_end::budget},
      {13, 50, 10, 9, 20000000, 1031, 10491, 741, 15272383072171075758u, search_end::budget},
  };
  for (const budget_case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.variables << " variables, seed " << c.seed << ", budget " << c.budget);
    std::mt19937 random(c.seed);
    const boolean_function f = random_function(c.variables, random, c.one_percent, c.dc_percent);
    search_options options;
    options.budget = c.budget;
    const minimum_result r =
        find_minimum(f, std::chrono::steady_clock::now() + std::chrono::hours(1), {}, options);
    EXPECT_EQ(r.products, c.products);
    EXPECT_EQ(r.literals, c.literals);
    EXPECT_EQ(r.lower_bound, c.lower_bound);
    EXPECT_EQ(cover_hash(r.cover), c.hash);
    EXPECT_EQ(r.stopped_by, c.stopped_by);
    if (!testing::Test::HasFailure()) continue;
    std::printf("      {%u, %u, %u, %u, %llu, %zu, %zu, %zu, %lluu, search_end::%s},\n",
                c.variables, c.one_percent, c.dc_percent, c.seed,
                static_cast<unsigned long long>(c.budget), r.products, r.literals, r.lower_bound,
                static_cast<unsigned long long>(cover_hash(r.cover)),
                r.stopped_by == search_end::budget     ? "budget"
                : r.stopped_by == search_end::finished ? "finished"
                                                       : "time_limit");
  }
}

}  // namespace
