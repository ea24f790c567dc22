// The search's result for a function large enough to dive for a cover, stored: the budget
// alone decides where the search ends, so the same function gives these very numbers on every
// machine and under any load. A clock anywhere in the search (a dive cut after some
// milliseconds, say) changes them, though two runs on one machine would still agree.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

struct stored_case {
  unsigned seed;
  std::uint64_t budget;
  std::size_t products, literals, lower_bound;
  std::uint64_t hash;
};

TEST(StoredSearch, LargeFunctionGivesTheStoredCover) {
  const stored_case cases[] = {
      {12, 120'000'000, 500, 4697, 485, 670368058078673893u},
      {31, 200'000'000, 520, 4937, 508, 3254694579006494757u},
  };
  for (const stored_case& c : cases) {
    SCOPED_TRACE(c.budget);
    std::mt19937 random(c.seed);
    const boolean_function f = random_function(12, random, 55, 5);  // about 2250 ones: a dive
    search_options options;
    options.budget = c.budget;
    const minimum_result r =
        find_minimum(f, std::chrono::steady_clock::now() + std::chrono::hours(1), {}, options);
    EXPECT_EQ(r.stopped_by, search_end::budget);
    EXPECT_EQ(r.products, c.products);
    EXPECT_EQ(r.literals, c.literals);
    EXPECT_EQ(r.lower_bound, c.lower_bound);
    EXPECT_EQ(cover_hash(r.cover), c.hash);
  }
}

// A 10-variable function far from its bound: the local search runs (before the plain search and
// between the rounds of passes), its draws from a fixed seed.
TEST(StoredSearch, LocalSearchGivesTheStoredCover) {
  std::mt19937 random(4);
  const boolean_function f = random_function(10, random, 55, 10);
  search_options options;
  options.budget = 60'000'000;
  const minimum_result r =
      find_minimum(f, std::chrono::steady_clock::now() + std::chrono::hours(1), {}, options);
  EXPECT_EQ(r.stopped_by, search_end::budget);
  EXPECT_EQ(r.products, 138u);
  EXPECT_EQ(r.literals, 1018u);
  EXPECT_EQ(r.lower_bound, 136u);
  EXPECT_EQ(cover_hash(r.cover), 17106030819163175948u);
}

}  // namespace
