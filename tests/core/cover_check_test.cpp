#include "cover_check.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Where a listed minterm goes in a table of 8 entries.
TEST(EnterMinterm, TableEntryOrOneBeyond) {
  struct Case {
    std::uint32_t number;
    bool dont_care;
    int one_at, dont_care_at;  // the flag set, -1 for none
    bool one_beyond;
  };
  const Case cases[] = {
      {0, false, 0, -1, false},     {7, false, 7, -1, false}, {7, true, -1, 7, false},
      {8, false, -1, -1, true},     {8, true, -1, -1, false}, {65535, false, -1, -1, true},
      {65535, true, -1, -1, false},
  };
  for (const Case& c : cases) {
    std::uint8_t one[8] = {}, dont_care[8] = {};
    EXPECT_EQ(enter_minterm(one, dont_care, 8, c.number, c.dont_care), c.one_beyond) << c.number;
    for (int m = 0; m < 8; ++m) {
      EXPECT_EQ(one[m], m == c.one_at ? 1 : 0) << c.number << " at " << m;
      EXPECT_EQ(dont_care[m], m == c.dont_care_at ? 1 : 0) << c.number << " at " << m;
    }
  }
}

// Beyond 16 variables the verdict needs no tables at all; at 16 the table decides.
TEST(CheckCover, TooManyVariablesTouchesNothing) {
  EXPECT_EQ(check_cover(17, {}, {}), (verdict{verdict_kind::too_many_variables, {}}));
  EXPECT_EQ(check_cover(UINT64_MAX, {}, {}), (verdict{verdict_kind::too_many_variables, {}}));

  // One product over two variables, a'b (pos 1, abs 0), against the ones 1 and 3.
  const std::uint16_t pos[] = {1}, abs[] = {0};
  const std::uint8_t one[] = {0, 1, 0, 1}, dont_care[4] = {};
  std::uint8_t covered[4] = {};
  EXPECT_EQ(check_cover(2, {pos, abs, 1}, {one, dont_care, covered, false}),
            (verdict{verdict_kind::uncovered_one, 3}));
  EXPECT_EQ(covered[1], 1);
  EXPECT_EQ(covered[3], 0);
  std::uint8_t covered_again[4] = {};
  const std::uint8_t only_one[] = {0, 1, 0, 0};
  EXPECT_EQ(check_cover(2, {pos, abs, 1}, {only_one, dont_care, covered_again, true}),
            (verdict{verdict_kind::uncovered_one, {}}))
      << "a one beyond the table fails when nothing in it does";
}

}  // namespace
