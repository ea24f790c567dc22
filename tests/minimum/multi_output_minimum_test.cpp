#include "multi_output_minimum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

// The outputs of a cube that it is an implicant of (every minterm a one or a don't-care).
std::uint32_t implicant_of(const std::vector<boolean_function>& f, const cube& c) {
  std::uint32_t outputs = 0;
  for (std::size_t k = 0; k < f.size(); ++k) {
    bool inside = true;
    for_each_minterm(c.pos, c.abs, [&](std::uint32_t m) {
      inside = inside && (f[k].one[m] || f[k].dont_care[m]);
    });
    if (inside) outputs |= 1u << k;
  }
  return outputs;
}

// Every one of every output in a driven row, and every driven output's row an implicant.
void expect_cover(const std::vector<boolean_function>& f, const multi_output_minimum& found) {
  ASSERT_EQ(found.result.cover.size(), found.drives.size());
  const std::uint32_t minterms = std::uint32_t{1} << f.front().variables;
  for (std::size_t k = 0; k < f.size(); ++k) {
    for (std::uint32_t m = 0; m < minterms; ++m) {
      bool covered = false;
      for (std::size_t r = 0; r < found.drives.size(); ++r) {
        if (found.drives[r][k] != '1') continue;
        EXPECT_TRUE(implicant_of(f, found.result.cover[r]) >> k & 1) << "row " << r;
        covered = covered || covers(found.result.cover[r], m);
      }
      if (f[k].one[m]) {
        EXPECT_TRUE(covered) << "output " << k << " minterm " << m;
      }
    }
  }
}

// The fewest rows, then literals, by trying every set of cubes (each driving every output it
// is an implicant of), smallest sets first.
std::pair<std::size_t, std::size_t> by_every_set(const std::vector<boolean_function>& f) {
  const unsigned n = f.front().variables;
  std::vector<std::pair<cube, std::uint32_t>> cubes;
  std::uint32_t cube_count = 1;
  for (unsigned k = 0; k < n; ++k) cube_count *= 3;
  for (std::uint32_t index = 0; index < cube_count; ++index) {
    cube c;
    for (std::uint32_t k = 0, i = index; k < n; ++k, i /= 3) {
      if (i % 3 == 2) c.abs = static_cast<std::uint16_t>(c.abs | 1u << k);
      if (i % 3 == 1) c.pos = static_cast<std::uint16_t>(c.pos | 1u << k);
    }
    if (const std::uint32_t outputs = implicant_of(f, c)) cubes.emplace_back(c, outputs);
  }
  const std::uint32_t minterms = std::uint32_t{1} << n;
  std::size_t best_literals = SIZE_MAX;
  for (std::size_t size = 0; size <= minterms * f.size(); ++size) {
    // Every set of `size` cubes, by an index vector.
    std::vector<std::size_t> pick(size);
    for (std::size_t i = 0; i < size; ++i) pick[i] = i;
    while (size <= cubes.size()) {
      bool all = true;
      for (std::size_t k = 0; k < f.size() && all; ++k) {
        for (std::uint32_t m = 0; m < minterms && all; ++m) {
          if (!f[k].one[m]) continue;
          bool covered = false;
          for (const std::size_t p : pick) {
            covered = covered || ((cubes[p].second >> k & 1) && covers(cubes[p].first, m));
          }
          all = covered;
        }
      }
      if (all) {
        std::size_t lits = 0;
        for (const std::size_t p : pick) lits += literals(cubes[p].first, n);
        best_literals = std::min(best_literals, lits);
      }
      std::size_t i = size;
      while (i > 0 && pick[i - 1] == cubes.size() - size + i - 1) --i;
      if (i == 0) break;
      ++pick[i - 1];
      for (std::size_t j = i; j < size; ++j) pick[j] = pick[j - 1] + 1;
    }
    if (best_literals != SIZE_MAX) return {size, best_literals};
  }
  return {0, 0};
}

std::vector<boolean_function> random_outputs(unsigned n, std::size_t outputs, std::mt19937& rng) {
  std::vector<boolean_function> f;
  const std::uint32_t minterms = std::uint32_t{1} << n;
  for (std::size_t k = 0; k < outputs; ++k) {
    boolean_function g{n, std::vector<std::uint8_t>(minterms), std::vector<std::uint8_t>(minterms)};
    for (std::uint32_t m = 0; m < minterms; ++m) {
      const std::uint32_t roll = rng() % 8;
      g.one[m] = roll < 4;
      g.dont_care[m] = roll == 4;
    }
    f.push_back(std::move(g));
  }
  return f;
}

}  // namespace

// On small random functions of two and three outputs, the search's minimum is the least set of
// rows (then literals) that any choice of cubes reaches, proven, and a correct PLA cover.
TEST(MultiOutputMinimum, FewestRowsThenLiterals) {
  std::mt19937 rng(7);
  for (std::size_t trial = 0; trial < 40; ++trial) {
    const std::vector<boolean_function> f = random_outputs(3, 2 + trial % 2, rng);
    const multi_output_minimum found =
        find_multi_output_minimum(f, steady::now() + std::chrono::hours(1));
    ASSERT_TRUE(found.not_searched.empty());
    EXPECT_TRUE(found.result.proven);
    const auto [rows, literals] = by_every_set(f);
    EXPECT_EQ(found.result.products, rows) << "trial " << trial;
    EXPECT_EQ(found.result.literals, literals) << "trial " << trial;
    EXPECT_EQ(found.result.lower_bound, rows);
    expect_cover(f, found);
  }
}

// A row shared by two outputs counts once: x = ab + c, y = ab + c' share ab.
TEST(MultiOutputMinimum, SharedRowCountsOnce) {
  std::vector<boolean_function> f(
      2, boolean_function{3, std::vector<std::uint8_t>(8), std::vector<std::uint8_t>(8)});
  for (std::uint32_t m = 0; m < 8; ++m) {
    const bool ab = (m & 6) == 6, c = m & 1;
    f[0].one[m] = ab || c;
    f[1].one[m] = ab || !c;
  }
  const multi_output_minimum found =
      find_multi_output_minimum(f, steady::now() + std::chrono::hours(1));
  EXPECT_EQ(found.result.products, 3u);
  EXPECT_EQ(found.result.literals, 4u);
  expect_cover(f, found);
}

// A lattice larger than the budget allows is not searched, and says why; no ones at all need
// no rows.
TEST(MultiOutputMinimum, NotSearchedBeyondTheLattice) {
  std::mt19937 rng(3);
  search_options small;
  small.budget = 1000;
  const multi_output_minimum big = find_multi_output_minimum(
      random_outputs(8, 3, rng), steady::now() + std::chrono::hours(1), {}, small);
  EXPECT_NE(
      big.not_searched.find("a lattice of 13 KB, more than the 250 bytes its work budget allows"),
      std::string::npos)
      << big.not_searched;
  EXPECT_TRUE(big.result.cover.empty());
  std::vector<boolean_function> none(
      2, boolean_function{2, std::vector<std::uint8_t>(4), std::vector<std::uint8_t>(4)});
  const multi_output_minimum empty =
      find_multi_output_minimum(none, steady::now() + std::chrono::hours(1));
  EXPECT_TRUE(empty.result.proven);
  EXPECT_EQ(empty.result.products, 0u);
}
