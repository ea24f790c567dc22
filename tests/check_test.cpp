#include <gtest/gtest.h>

#include <string>

#include "in_memory_run.h"

namespace {

// Implicant lines over three variables a, b, c (a is bit 2).
constexpr const char* a0b0 = " a' b'   \n";    // covers 0, 1
constexpr const char* b0c1 = "    b' c \n";    // covers 1, 5
constexpr const char* c1 = "       c \n";      // covers 1, 3, 5, 7
constexpr const char* a1b1c0 = " a  b  c'\n";  // covers 6
constexpr const char* all = "         \n";     // covers 0 to 7
constexpr const char* worked_minterms = "0\n1\n5\nx7\n";

TEST(Check, VerdictPerCase) {
  struct Case {
    const char* name;
    std::string implicants, minterms;
    std::string_view verdict;
  };
  const std::string s;  // lets the cases concatenate the lines above
  const Case cases[] = {
      {"WorkedExample", s + a0b0 + b0c1, worked_minterms, success_line},
      {"CoveredZero", s + a0b0 + c1, worked_minterms, covered_zero_line},
      {"UncoveredOne", s + a0b0, worked_minterms, uncovered_one_line},
      {"LowerUncoveredOneDecides", s + a0b0 + a1b1c0, worked_minterms, uncovered_one_line},
      {"LowerCoveredZeroDecides", s + a0b0 + b0c1, "1\n5\nx7\n", covered_zero_line},
      {"NoImplicantsNoOnes", "", "", success_line},
      {"NoImplicantsButAOne", "", "0\n", uncovered_one_line},
      {"ImplicantButNoOnes", s + a1b1c0, "", covered_zero_line},
      {"AllAbsentOverOnesAndDontCares", s + all, "0\n1\n2\n3\nx4\nx5\n6\n7\n", success_line},
      {"AllAbsentOverAZero", s + all, "0\n1\n2\n3\nx4\n6\n7\n", covered_zero_line},
      {"OneAndDontCareCovered", s + a0b0, "0\nx0\n1\n", success_line},
      {"OneAndDontCareUncovered", s + a0b0, "0\n1\n2\nx2\n", uncovered_one_line},
      {"CoveredDontCareIsFine", s + c1, "1\n3\n5\nx7\n", success_line},
      {"DuplicatesChangeNothing", s + a0b0 + b0c1 + a0b0 + b0c1, worked_minterms, success_line},
      {"OneBeyondTheTableFails", s + a0b0 + b0c1, "0\n1\n5\nx7\n8\n", uncovered_one_line},
      {"TableFailureComesFirst", s + a0b0 + c1, "0\n1\n5\nx7\n8\n", covered_zero_line},
      {"DontCareBeyondTheTableIsIgnored", s + a0b0 + b0c1, "0\n1\n5\nx7\nx9\n", success_line},
      {"NoVariablesCovered", "\n", "0\n", success_line},
      {"NoVariablesCoveredZero", "\n", "", covered_zero_line},
      {"TooManyVariables", std::string(51, ' ') + "\n", "0\n", too_many_variables_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in_memory_run run(c.implicants, c.minterms);
    EXPECT_EQ(verdict_of(run.console.str()), c.verdict);
  }
}

TEST(Check, PrintsExactlyOneVerdict) {
  in_memory_run run(std::string(a0b0) + c1, "0\n1\n2\n");  // fails at 2 and again at 3
  EXPECT_EQ(run.console.str(),
            "liczba linijek pliku wyjscioweg:2 Dla poorwnania plik wejsciowy:3\n"
            "Wczytuje implikanty............\n"
            "Wczytuje mintermy..............\n"
            "Blad sa niepokryte jedynki!!!!!!!\n"
            "0 0 1\n"
            "1 1 6\n");
}

TEST(Check, MarksEveryCoveredEntryWhateverTheVerdict) {
  in_memory_run run(std::string(a0b0) + c1, worked_minterms);  // fails at entry 3
  EXPECT_EQ(run.checker->min_cov, (std::vector<std::uint8_t>{1, 1, 0, 1, 0, 1, 0, 1}));
}

// Every function of three variables: a cover of one full minterm per one passes, dropping one
// fails as an uncovered one, and adding a cube that hits a zero fails as a covered zero.
TEST(Check, EveryThreeVariableFunction) {
  for (unsigned function = 0; function < 256; ++function) {
    std::string minterms, cover, zero_cube;
    for (unsigned m = 0; m < 8; ++m) {
      std::string cube;
      for (unsigned bit = 3; bit-- > 0;) cube += (m >> bit) & 1 ? " v " : " v'";
      cube += '\n';
      if ((function >> m) & 1) {
        minterms += std::to_string(m) + "\n";
        cover += cube;
      } else if (zero_cube.empty()) {
        zero_cube = cube;
      }
    }
    SCOPED_TRACE(function);
    EXPECT_EQ(verdict_of(in_memory_run(cover, minterms).console.str()), success_line);
    if (!cover.empty()) {
      // Without its last line (or with none at all, when n falls to 0 and the ones lie beyond
      // the table) the cover misses a one.
      const std::string dropped = cover.substr(0, cover.size() - 10);
      EXPECT_EQ(verdict_of(in_memory_run(dropped, minterms).console.str()), uncovered_one_line);
    }
    if (!zero_cube.empty()) {
      EXPECT_EQ(verdict_of(in_memory_run(zero_cube + cover, minterms).console.str()),
                covered_zero_line);
    }
  }
}

}  // namespace
