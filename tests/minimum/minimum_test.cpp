#include "minimum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "random_function.h"

namespace {

using steady = std::chrono::steady_clock;

boolean_function make_function(unsigned n, const std::vector<std::uint32_t>& ones,
                               const std::vector<std::uint32_t>& dont_cares) {
  boolean_function f;
  f.variables = n;
  f.one.assign(std::size_t{1} << n, 0);
  f.dont_care.assign(std::size_t{1} << n, 0);
  for (std::uint32_t m : ones) f.one[m] = 1;
  for (std::uint32_t m : dont_cares) f.dont_care[m] = 1;
  return f;
}

bool care(const boolean_function& f, std::uint32_t m) { return f.one[m] || f.dont_care[m]; }

bool inside(const boolean_function& f, const cube& c) {
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    if (covers(c, m) && !care(f, m)) return false;
  }
  return true;
}

// Everything a result promises that can be checked without knowing the minimum.
void expect_consistent(const boolean_function& f, const minimum_result& r) {
  const std::uint32_t minterms = std::uint32_t{1} << f.variables;
  std::size_t total_literals = 0;
  for (const cube& c : r.cover) {
    EXPECT_TRUE(inside(f, c));
    EXPECT_EQ((c.pos | c.abs) >> f.variables, 0u);
    EXPECT_EQ(c.pos & c.abs, 0u);
    total_literals += literals(c, f.variables);
  }
  for (std::uint32_t m = 0; m < minterms; ++m) {
    if (!f.one[m]) continue;
    EXPECT_TRUE(
        std::any_of(r.cover.begin(), r.cover.end(), [&](const cube& c) { return covers(c, m); }))
        << "one " << m << " not covered";
  }
  EXPECT_TRUE(std::is_sorted(r.cover.begin(), r.cover.end()));
  EXPECT_EQ(r.products, r.cover.size());
  EXPECT_EQ(r.literals, total_literals);
  EXPECT_GE(r.lower_bound, r.independent_ones.size());
  EXPECT_LE(r.lower_bound, r.products);
  if (r.proven) {
    EXPECT_EQ(r.lower_bound, r.products);
  }
  EXPECT_TRUE(std::is_sorted(r.independent_ones.begin(), r.independent_ones.end()));
  // Without primes (the deadline came first) or with many independent ones, no pairwise check.
  if (r.primes == 0 || r.independent_ones.size() > 100) return;
  const std::vector<cube> primes = prime_implicants(f);
  EXPECT_EQ(r.primes, primes.size());
  for (std::size_t i = 0; i < r.independent_ones.size(); ++i) {
    const std::uint16_t a = r.independent_ones[i];
    EXPECT_TRUE(f.one[a]);
    for (std::size_t j = i + 1; j < r.independent_ones.size(); ++j) {
      const std::uint16_t b = r.independent_ones[j];
      EXPECT_FALSE(std::any_of(primes.begin(), primes.end(),
                               [&](const cube& p) { return covers(p, a) && covers(p, b); }))
          << a << " and " << b << " share a prime";
    }
  }
}

minimum_result solve(const boolean_function& f, const search_options& options = {}) {
  const minimum_result r = find_minimum(f, steady::now() + std::chrono::hours(1), {}, options);
  expect_consistent(f, r);
  return r;
}

struct hand_case {
  unsigned n;
  std::vector<std::uint32_t> ones, dont_cares;
  std::size_t products, literals;
};

TEST(MinimumHandWorked, FewestProductsThenLiterals) {
  const std::vector<hand_case> cases = {
      {0, {}, {}, 0, 0},
      {0, {0}, {}, 1, 0},
      {0, {}, {0}, 0, 0},
      {3, {}, {1, 2}, 0, 0},
      {3, {0, 1, 5}, {7}, 2, 4},          // a'b' + b'c
      {3, {1, 2, 4, 7}, {}, 4, 12},       // odd parity: four minterms
      {3, {0, 1, 2, 5, 6, 7}, {}, 3, 6},  // cyclic: every one in exactly two primes
      {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, 1, 0},
      {4, {5}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1, 0},
      {4, {0, 2, 8, 10}, {}, 1, 2},                 // corners: b'd'
      {4, {0, 1, 2, 3, 4, 5, 6, 7, 15}, {}, 2, 4},  // a' + bcd
  };
  for (const hand_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " ones=" << c.ones.size());
    const minimum_result r = solve(make_function(c.n, c.ones, c.dont_cares));
    EXPECT_TRUE(r.proven);
    EXPECT_FALSE(r.timed_out());
    EXPECT_EQ(r.products, c.products);
    EXPECT_EQ(r.literals, c.literals);
    EXPECT_EQ(r.lower_bound, c.products);
  }
}

TEST(MinimumHandWorked, CyclicFunctionHasNoEssentials) {
  const minimum_result r = solve(make_function(3, {0, 1, 2, 5, 6, 7}, {}));
  EXPECT_EQ(r.primes, 6u);
  EXPECT_EQ(r.essential_primes, 0u);
  EXPECT_EQ(r.independent_ones.size(), 3u);  // alternate ones round the cycle
}

// Every cube checked against the definition: inside, covering a one, no literal droppable.
TEST(MinimumPrimes, MatchBruteForce) {
  std::mt19937 random(1215);
  for (unsigned n = 0; n <= 6; ++n) {
    for (int round = 0; round < 8; ++round) {
      const boolean_function f = random_function(
          n, random, 20 + 10 * static_cast<unsigned>(round % 5), round % 3 == 0 ? 0 : 20);
      std::vector<cube> expected;
      const std::uint32_t all = (std::uint32_t{1} << n) - 1;
      for (std::uint32_t abs = 0; abs <= all; ++abs) {
        for (std::uint32_t pos = 0; pos <= all; ++pos) {
          if (pos & abs) continue;
          const cube c{static_cast<std::uint16_t>(pos), static_cast<std::uint16_t>(abs)};
          if (!inside(f, c)) continue;
          bool has_one = false;
          for (std::uint32_t m = 0; m <= all; ++m) has_one = has_one || (covers(c, m) && f.one[m]);
          bool prime = true;
          for (unsigned k = 0; k < n && prime; ++k) {
            const std::uint32_t bit = 1u << k;
            if (abs & bit) continue;
            const cube wider{static_cast<std::uint16_t>(pos & ~bit),
                             static_cast<std::uint16_t>(abs | bit)};
            prime = !inside(f, wider);
          }
          if (has_one && prime) expected.push_back(c);
        }
      }
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(prime_implicants(f), expected) << "n=" << n << " round=" << round;
    }
  }
}

// The lexicographic minimum (products, literals) over every subset of primes, for small n.
std::pair<std::size_t, std::size_t> brute_minimum(const boolean_function& f,
                                                  const std::vector<cube>& primes) {
  std::uint32_t all_ones = 0;
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    if (f.one[m]) all_ones |= 1u << m;
  }
  std::vector<std::uint32_t> mask(primes.size(), 0);
  for (std::size_t i = 0; i < primes.size(); ++i) {
    for (std::uint32_t m = 0; m < f.one.size(); ++m) {
      if (covers(primes[i], m)) mask[i] |= 1u << m;
    }
  }
  std::pair<std::size_t, std::size_t> best{primes.size() + 1, 0};
  const std::uint32_t subsets = std::uint32_t{1} << primes.size();
  for (std::uint32_t s = 0; s < subsets; ++s) {
    std::uint32_t covered = 0;
    std::size_t products = 0, total = 0;
    for (std::size_t i = 0; i < primes.size(); ++i) {
      if ((s >> i) & 1u) {
        covered |= mask[i];
        ++products;
        total += literals(primes[i], f.variables);
      }
    }
    if ((covered & all_ones) == all_ones) best = std::min(best, std::make_pair(products, total));
  }
  return best;
}

TEST(MinimumCover, MatchesBruteForceOverPrimeSubsets) {
  std::mt19937 random(20261215);
  int compared = 0;
  for (unsigned n = 1; n <= 5; ++n) {
    for (int round = 0; round < 40; ++round) {
      const boolean_function f =
          random_function(n, random, 15 + static_cast<unsigned>(random() % 50),
                          static_cast<unsigned>(random() % 30));
      const std::vector<cube> primes = prime_implicants(f);
      if (primes.size() > 18) continue;  // too many subsets
      ++compared;
      const minimum_result r = solve(f);
      EXPECT_TRUE(r.proven);
      EXPECT_EQ(std::make_pair(r.products, r.literals), brute_minimum(f, primes))
          << "n=" << n << " round=" << round;
    }
  }
  EXPECT_GT(compared, 150);
}

// A plain exhaustive search: the first uncovered one, each prime covering it, pruned only by
// the best so far and by the ones left over the largest prime. Independent of the library's
// reductions and bounds.
using minterm_set = std::bitset<64>;

void plain_search(const std::vector<minterm_set>& masks, const std::vector<std::size_t>& costs,
                  std::size_t widest, const minterm_set& uncovered, std::size_t products,
                  std::size_t total, std::pair<std::size_t, std::size_t>& best) {
  if (std::make_pair(products, total) >= best) return;
  if (uncovered.none()) {
    best = {products, total};
    return;
  }
  if (products + (uncovered.count() + widest - 1) / widest > best.first) return;
  std::size_t first = 0;
  while (!uncovered[first]) ++first;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    if (masks[i][first]) {
      plain_search(masks, costs, widest, uncovered & ~masks[i], products + 1, total + costs[i],
                   best);
    }
  }
}

TEST(MinimumCover, MatchesPlainSearchOnSixVariables) {
  std::mt19937 random(6);
  int branched = 0;
  for (int round = 0; round < 200; ++round) {
    const boolean_function f = random_function(6, random, 30 + static_cast<unsigned>(round % 30),
                                               static_cast<unsigned>(round % 4) * 5);
    const std::vector<cube> primes = prime_implicants(f);
    std::vector<minterm_set> masks(primes.size());
    std::vector<std::size_t> costs(primes.size());
    std::size_t widest = 1;
    for (std::size_t i = 0; i < primes.size(); ++i) {
      for (std::uint32_t m = 0; m < 64; ++m) masks[i][m] = covers(primes[i], m) && f.one[m];
      costs[i] = literals(primes[i], 6);
      widest = std::max(widest, masks[i].count());
    }
    minterm_set ones;
    for (std::uint32_t m = 0; m < 64; ++m) ones[m] = f.one[m] != 0;
    std::pair<std::size_t, std::size_t> best{65, 0};
    plain_search(masks, costs, widest, ones, 0, 0, best);
    // The linear relaxation closes most of these at the root; without it the search branches.
    search_options without_relaxation;
    without_relaxation.relaxation_rows = 0;
    for (const search_options& options : {search_options{}, without_relaxation}) {
      const minimum_result r = solve(f, options);
      EXPECT_TRUE(r.proven);
      EXPECT_EQ(std::make_pair(r.products, r.literals), best) << "round=" << round;
      if (r.nodes > 1) ++branched;
    }
  }
  EXPECT_GT(branched, 5);  // the search itself was put to the test, not only the reductions
}

// Larger functions: nothing to compare with, but the result must hold together and be the
// same every time.
TEST(MinimumCover, ConsistentUpToEightVariables) {
  std::mt19937 random(8);
  for (unsigned n = 6; n <= 8; ++n) {
    for (int round = 0; round < 4; ++round) {
      const boolean_function f = random_function(n, random, 25 + 10 * static_cast<unsigned>(round),
                                                 static_cast<unsigned>(5 * round));
      const minimum_result r = solve(f);
      EXPECT_TRUE(r.proven) << "n=" << n << " round=" << round;
      // Deterministic: the same cover again, with a different deadline.
      EXPECT_EQ(find_minimum(f, steady::now() + std::chrono::hours(2)).cover, r.cover);
    }
  }
}

// With the plain search cut to a node and a weak root bound, the best cover is often products
// above the bound: rounds of improvement and proof passes, cut by their node count or seeing
// their whole tree (which proves a product count or the minimum), still end with the same
// minimum.
TEST(MinimumCover, RoundsOfPassesKeepTheMinimum) {
  std::mt19937 random(9);
  search_options cut_short;
  cut_short.relaxation_rows = 0;
  cut_short.plain_nodes = 1;
  cut_short.root_first.max_iterations = 5;
  int compared = 0;
  for (int round = 0; round < 8; ++round) {
    const boolean_function f =
        random_function(10, random, 25 + 10 * static_cast<unsigned>(round % 3), 5);
    const minimum_result r = solve(f);
    for (const std::size_t pass_nodes : {std::size_t{3}, std::size_t{1'000'000}}) {
      cut_short.pass_nodes = pass_nodes;
      const minimum_result q = solve(f, cut_short);
      if (!r.proven || !q.proven) continue;  // the budget ended it
      ++compared;
      EXPECT_EQ(std::make_pair(q.products, q.literals), std::make_pair(r.products, r.literals))
          << "round=" << round << " pass_nodes=" << pass_nodes;
    }
  }
  EXPECT_GT(compared, 8);
}

// Over 1500 ones the search dives for a cover before branching; whatever the deadline leaves
// of it, the cover is correct.
TEST(MinimumCover, LargeFunctionBeforeTheDeadline) {
  std::mt19937 random(12);
  const boolean_function f = random_function(12, random, 55, 5);
  const minimum_result r = find_minimum(f, steady::now() + std::chrono::milliseconds(500));
  expect_consistent(f, r);
  EXPECT_GT(r.primes, 0u);
  EXPECT_GT(r.lower_bound, 0u);
}

// Deadlines from 0 to 64 ms fall in every phase of a 12-variable search (primes, matrix,
// reductions, the first cover, the search); each cut still leaves a correct cover.
TEST(MinimumCover, DeadlineInAnyPhaseGivesACorrectCover) {
  std::mt19937 random(31);
  const boolean_function f = random_function(12, random, 50, 20);
  for (int ms = 0; ms <= 64; ms = ms == 0 ? 1 : 2 * ms) {
    const minimum_result r = find_minimum(f, steady::now() + std::chrono::milliseconds(ms));
    expect_consistent(f, r);
    EXPECT_GT(r.products, 0u) << ms << " ms";
  }
}

TEST(MinimumCover, PastDeadlineStillGivesACorrectCover) {
  std::mt19937 random(77);
  for (unsigned n = 0; n <= 10; ++n) {
    const boolean_function f = random_function(n, random, 40, 10);
    const bool any_one = std::count(f.one.begin(), f.one.end(), 1) > 0;
    const minimum_result exact = solve(f);
    const minimum_result r = find_minimum(f, steady::now() - std::chrono::seconds(1));
    expect_consistent(f, r);
    EXPECT_LE(r.lower_bound, exact.products) << "n=" << n;
    EXPECT_EQ(r.proven, !any_one) << "n=" << n;
    EXPECT_EQ(r.timed_out(), any_one) << "n=" << n;
  }
}

minimum_result with_budget(const boolean_function& f, std::uint64_t budget,
                           steady::duration limit = std::chrono::hours(1)) {
  search_options options;
  options.budget = budget;
  return find_minimum(f, steady::now() + limit, {}, options);
}

// The budget, not the clock, ends the search: any time limit above what it needs gives the
// same cover, bound and node count.
TEST(MinimumBudget, SameResultUnderAnyGenerousTimeLimit) {
  std::mt19937 random(12);
  const boolean_function f = random_function(12, random, 45, 15);
  for (const std::uint64_t budget : {std::uint64_t{3'000'000}, std::uint64_t{60'000'000}}) {
    const minimum_result a = with_budget(f, budget, std::chrono::minutes(10));
    const minimum_result b = with_budget(f, budget, std::chrono::hours(5));
    expect_consistent(f, a);
    EXPECT_EQ(a.stopped_by, search_end::budget) << budget;
    EXPECT_FALSE(a.timed_out());
    EXPECT_EQ(a.cover, b.cover) << budget;
    EXPECT_EQ(a.lower_bound, b.lower_bound) << budget;
    EXPECT_EQ(a.independent_ones, b.independent_ones) << budget;
    EXPECT_EQ(a.nodes, b.nodes) << budget;
    EXPECT_EQ(a.work, b.work) << budget;
    EXPECT_EQ(a.proven, b.proven) << budget;
  }
}

// Budgets from none to plenty end the search in every phase (primes, matrix, reductions, the
// first cover, bounds, branching); each leaves a correct cover and a bound no greater than the
// minimum, which a finished search proves.
TEST(MinimumBudget, AnyBudgetGivesACorrectCoverAndASoundBound) {
  std::mt19937 random(1);
  const boolean_function f = random_function(9, random, 40, 10);  // 37 nodes, 10 M units
  const minimum_result exact = solve(f);
  ASSERT_TRUE(exact.proven);
  ASSERT_GT(exact.nodes, 10u);
  for (std::uint64_t budget = 0; budget <= (std::uint64_t{1} << 24);
       budget = budget == 0 ? 1 : 2 * budget) {
    SCOPED_TRACE(testing::Message() << "budget " << budget);
    const minimum_result r = with_budget(f, budget);
    expect_consistent(f, r);
    EXPECT_LE(r.lower_bound, exact.products);
    EXPECT_GE(r.products, exact.products);
    EXPECT_FALSE(r.timed_out());
    EXPECT_EQ(r.stopped_by, r.proven ? search_end::finished : search_end::budget);
    if (r.proven) {
      EXPECT_EQ(std::make_pair(r.products, r.literals),
                std::make_pair(exact.products, exact.literals));
    }
  }
}

// Ones that no implicant can join bound the products before any prime exists. Here the ones
// have 3 to 7 one-bits of 10: the 120 with three share no implicant (the smallest cube
// holding two of them holds a minterm with two one-bits, a zero). A budget that ends in the
// primes still reports them.
TEST(MinimumBudget, OnesApartBoundTheProductsWithoutPrimes) {
  boolean_function f = make_function(10, {}, {});
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    const auto bits = std::bitset<10>(m).count();
    f.one[m] = bits >= 3 && bits <= 7;
  }
  const minimum_result r = with_budget(f, 200'000);
  expect_consistent(f, r);
  EXPECT_EQ(r.primes, 0u);  // cut in the primes
  EXPECT_EQ(r.stopped_by, search_end::budget);
  EXPECT_GE(r.independent_ones.size(), 120u);
  EXPECT_EQ(r.lower_bound, r.independent_ones.size());
  for (std::size_t i = 0; i < r.independent_ones.size(); ++i) {
    for (std::size_t j = i + 1; j < r.independent_ones.size(); ++j) {
      const std::uint32_t a = r.independent_ones[i], b = r.independent_ones[j];
      const cube smallest{static_cast<std::uint16_t>(a & b), static_cast<std::uint16_t>(a ^ b)};
      EXPECT_FALSE(inside(f, smallest)) << a << " and " << b << " fit in one implicant";
    }
  }
}

// Bounds, proven or not, against the brute-force minimum: budgets from none to plenty cut
// small searches in every phase, and no bound may pass the minimum, not even by one.
TEST(MinimumBudget, BoundsNeverPassTheBruteForceMinimum) {
  std::mt19937 random(4242);
  int unproven_at_minimum = 0;  // cut searches whose bound is already the minimum
  for (unsigned n = 2; n <= 5; ++n) {
    for (int round = 0; round < 12; ++round) {
      const boolean_function f =
          random_function(n, random, 25 + static_cast<unsigned>(random() % 40),
                          static_cast<unsigned>(random() % 25));
      const std::vector<cube> primes = prime_implicants(f);
      if (primes.size() > 18) continue;  // too many subsets
      const std::pair<std::size_t, std::size_t> minimum = brute_minimum(f, primes);
      for (std::uint64_t budget = 0; budget <= (std::uint64_t{1} << 20);
           budget = budget == 0 ? 1 : 4 * budget) {
        SCOPED_TRACE(testing::Message() << "n=" << n << " round=" << round << " budget=" << budget);
        const minimum_result r = with_budget(f, budget);
        expect_consistent(f, r);
        if (minimum.first > primes.size()) continue;  // no one: nothing to bound
        EXPECT_LE(r.lower_bound, minimum.first);
        if (r.proven) {
          EXPECT_EQ(std::make_pair(r.products, r.literals), minimum);
        } else if (r.lower_bound == minimum.first) {
          ++unproven_at_minimum;
        }
      }
    }
  }
  EXPECT_GT(unproven_at_minimum, 20);  // so a bound overstated by one would have shown
}

// The clock stays a safety cap: a search with work left, given no budget to speak of, stops
// near its deadline (within a generous margin: one that ignored it would run for 5 to 15 s)
// with a correct cover and says the clock cut it.
TEST(MinimumDeadline, ClockCutsASearchWithWorkLeft) {
  std::mt19937 random(12);
  const boolean_function f = random_function(12, random, 45, 15);
  for (const int ms : {50, 400}) {
    const steady::time_point start = steady::now();
    const minimum_result r = with_budget(f, 4'000'000'000, std::chrono::milliseconds(ms));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - start);
    expect_consistent(f, r);
    EXPECT_EQ(r.stopped_by, search_end::time_limit) << ms << " ms";
    EXPECT_TRUE(r.timed_out());
    EXPECT_FALSE(r.proven);
    EXPECT_LT(took.count(), 3 * ms + 2000) << ms << " ms";
  }
}

}  // namespace
