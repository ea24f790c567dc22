#include <gtest/gtest.h>

#include <random>
#include <string>

#include "in_memory_run.h"

namespace {

// The checker's marking against its own compare(), on decoded implicant files with wide and
// narrow cubes over 16 variables.
TEST(CoverMarking, CheckerMarksWhatCompareCovers) {
  std::mt19937 random(7);
  std::string implicants;
  for (int line = 0; line < 300; ++line) {
    for (int variable = 0; variable < 16; ++variable) {
      const auto kind = static_cast<unsigned>(random() % (line % 2 ? 4 : 8));
      implicants += kind == 0 ? " v'" : kind == 1 ? " v " : "   ";
    }
    implicants += '\n';
  }
  in_memory_run run(implicants, "");
  const test& checker = *run.checker;
  ASSERT_EQ(checker.num_impl, 300u);
  for (std::uint32_t m = 0; m < checker.num_min; ++m) {
    bool covered = false;
    for (std::size_t i = 0; i < checker.num_impl && !covered; ++i) covered = checker.compare(i, m);
    ASSERT_EQ(checker.min_cov[m], covered ? 1 : 0) << m;
  }
}
}  // namespace
