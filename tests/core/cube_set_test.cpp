/*
 * Tests whether a cube lies inside the union of a set of cubes, and which vector is the lowest one
 * outside when it does not. Covers and queries are written as row text, one character per input,
 * and turned into cube_set objects. Each question carries a cube_work with a limit, and a limit
 * that is too small must give unknown, not a wrong answer.
 */
#include "cube_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Row text of n inputs from a few fixed literals, every other input absent.
std::string row_of(unsigned n, const std::vector<std::pair<unsigned, char>>& literals) {
  // Inputs that are not listed stay '-'. Each j must be below n, since row[j] is not checked.
  std::string row(n, '-');
  for (const auto& [j, value] : literals) row[j] = value;
  return row;
}

cube_set set_of(unsigned n, const std::vector<std::string>& rows) {
  cube_set set(n);
  for (const std::string& row : rows) set.add_text(row.c_str());
  return set;
}

// Containment in a union of cubes at widths that cross word boundaries, with the lowest vector
// outside when there is one.
TEST(CubeContainment, HandMadeCovers) {
  // Lowest means smallest with input 0 as the leading digit. In OneQuarterMissing the rows cover
  // 11, 00 and 10 on the first two inputs, so the answer starts with 01 and the rest is 0. In
  // LowestAboveForcedLiterals every vector with input 68 at 0 is covered, so that input has to be
  // 1.
  struct Case {
    const char* name;
    unsigned n;
    std::vector<std::string> cover;
    std::string query;
    std::string lowest;  // empty: inside
  };
  // More inputs than a 64-bit word has bits.
  const unsigned w = 70;
  const Case cases[] = {
      {"SplitOnOneVariable",
       20,
       {row_of(20, {{0, '1'}}), row_of(20, {{0, '0'}})},
       row_of(20, {}),
       ""},
      {"BinateAcrossWords",
       33,
       {row_of(33, {{0, '1'}, {32, '1'}}), row_of(33, {{0, '0'}, {32, '0'}}),
        row_of(33, {{0, '1'}, {32, '0'}}), row_of(33, {{0, '0'}, {32, '1'}})},
       row_of(33, {}),
       ""},
      {"OneQuarterMissing",
       64,
       {row_of(64, {{0, '1'}, {1, '1'}}), row_of(64, {{0, '0'}, {1, '0'}}),
        row_of(64, {{0, '1'}, {1, '0'}})},
       row_of(64, {}),
       "01" + std::string(62, '0')},
      {"UnateMissesTheLowest",
       w,
       {row_of(w, {{65, '1'}}), row_of(w, {{65, '0'}, {69, '1'}})},
       row_of(w, {{0, '1'}}),
       "1" + std::string(w - 1, '0')},
      {"QueryInsideOneCube", w, {row_of(w, {{40, '1'}})}, row_of(w, {{40, '1'}, {3, '0'}}), ""},
      {"LowestAboveForcedLiterals",
       w,
       {row_of(w, {{68, '0'}}), row_of(w, {{2, '1'}})},
       row_of(w, {{0, '0'}}),
       std::string(68, '0') + "10"},
      {"EmptyCover", 40, {}, row_of(40, {{39, '1'}}), std::string(39, '0') + "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cube_set cover = set_of(c.n, c.cover), query = set_of(c.n, {c.query});
    cube_work work{0, 1'000'000};
    std::vector<std::uint64_t> lowest;
    const containment answer = cube_in_union(query[0], {&cover}, work, &lowest);
    EXPECT_EQ(answer, c.lowest.empty() ? containment::inside : containment::outside);
    if (!c.lowest.empty()) {
      EXPECT_EQ(minterm_text(lowest, c.n), c.lowest);
    }
    // Asking without the lowest vector must give the same answer; a new cube_work lets both calls
    // start alike.
    cube_work plain{0, 1'000'000};
    EXPECT_EQ(cube_in_union(query[0], {&cover}, plain), answer);
  }
}

TEST(CubeContainment, WorkBudgetStopsTheSameWay) {
  // Parity of 16 variables as minterm rows, one short: every split is needed.
  const unsigned n = 16;
  cube_set cover(n);
  // Starting at 1 leaves out minterm 0, the only vector not covered.
  for (std::uint32_t m = 1; m < (1u << n); ++m) {
    std::string row(n, '0');
    // Input 0 takes the highest bit, so m = 1 becomes fifteen zeros and a one.
    for (unsigned j = 0; j < n; ++j) row[j] = (m >> (n - 1 - j)) & 1 ? '1' : '0';
    cover.add_text(row.c_str());
  }
  const cube_set all = set_of(n, {std::string(n, '-')});
  // The same question twice: a limit of 1000 runs out first, while the larger one finds the
  // all-zero vector.
  cube_work small{0, 1000};
  EXPECT_EQ(cube_in_union(all[0], {&cover}, small), containment::unknown);
  cube_work enough{0, 100'000'000};
  std::vector<std::uint64_t> lowest;
  EXPECT_EQ(cube_in_union(all[0], {&cover}, enough, &lowest), containment::outside);
  EXPECT_EQ(minterm_text(lowest, n), std::string(n, '0'));
}

}  // namespace
