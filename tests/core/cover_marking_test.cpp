#include "cover_marking.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <string>
#include <vector>

#include "measurement.h"

namespace {

// The fast marking against the covering rule applied to every cube and minterm, on random
// masks: valid cubes, and also masks that overlap or reach past n (which cover nothing, or
// ignore the bits past n, by the same rule).
TEST(CoverMarking, AgreesWithTheCoveringRule) {
  std::mt19937 random(20261215);
  for (unsigned n = 0; n <= max_variables; ++n) {
    for (int round = 0; round < 6; ++round) {
      const std::size_t cubes = random() % (round == 0 ? 3 : 200);
      std::vector<std::uint16_t> pos(cubes), abs(cubes);
      const std::uint32_t vars = (1u << n) - 1;
      for (std::size_t i = 0; i < cubes; ++i) {
        const std::uint32_t a = static_cast<std::uint32_t>(random()) & vars;
        pos[i] = static_cast<std::uint16_t>(random() & vars & ~a);
        abs[i] = static_cast<std::uint16_t>(a);
        if (round == 5) {  // junk: any 16-bit masks
          pos[i] = static_cast<std::uint16_t>(random());
          abs[i] = static_cast<std::uint16_t>(random());
        }
      }
      std::vector<std::uint8_t> covered(std::size_t{1} << n, 0);
      mark_covered(pos.data(), abs.data(), cubes, n, covered.data());
      for (std::uint32_t m = 0; m < covered.size(); ++m) {
        bool expected = false;
        for (std::size_t i = 0; i < cubes && !expected; ++i) {
          expected = static_cast<std::uint16_t>(m & ~std::uint32_t{abs[i]}) == pos[i];
        }
        ASSERT_EQ(covered[m], expected ? 1 : 0) << "n=" << n << " round=" << round << " m=" << m;
      }
    }
  }
}

// Over 16 variables, few narrow cubes and many wide ones take different paths through the
// marking (walking every free high variable, or merging the upper ones); both must give exactly
// the union of the cubes' minterms, listed here one by one.
TEST(CoverMarking, NarrowAndWideCubesOverSixteenVariables) {
  std::mt19937 random(16);
  for (const unsigned min_absent : {0u, 8u, 11u}) {
    SCOPED_TRACE(min_absent);
    const std::size_t cubes = min_absent == 0 ? 300 : 3000;
    std::vector<std::uint16_t> pos(cubes), abs(cubes);
    std::vector<std::uint8_t> expected(65536, 0);
    for (std::size_t i = 0; i < cubes; ++i) {
      std::uint32_t a = 0;
      while (std::bitset<16>(a).count() < min_absent + random() % 5) a |= 1u << (random() % 16);
      abs[i] = static_cast<std::uint16_t>(a);
      pos[i] = static_cast<std::uint16_t>(random() & ~a & 0xFFFFu);
      for (std::uint32_t free = a;; free = (free - 1) & a) {
        expected[pos[i] | free] = 1;
        if (free == 0) break;
      }
    }
    std::vector<std::uint8_t> covered(65536, 0);
    mark_covered(pos.data(), abs.data(), cubes, 16, covered.data());
    EXPECT_EQ(covered, expected);
  }
}

TEST(CoverMarking, LeavesMarkedEntriesMarked) {
  std::vector<std::uint8_t> covered = {1, 0, 0, 0};
  const std::uint16_t pos[] = {3};
  const std::uint16_t abs[] = {0};
  mark_covered(pos, abs, 1, 2, covered.data());
  EXPECT_EQ(covered, (std::vector<std::uint8_t>{1, 0, 0, 1}));
}
}  // namespace
