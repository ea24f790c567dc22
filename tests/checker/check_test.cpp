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

// The verdict as a value (kind and lowest failing entry) and as the console line.
TEST(Check, VerdictPerCase) {
  using k = verdict_kind;
  struct Case {
    const char* name;
    std::string implicants, minterms;
    verdict expected;
  };
  const std::string s;  // lets the cases concatenate the lines above
  const Case cases[] = {
      {"WorkedExample", s + a0b0 + b0c1, worked_minterms, {k::success, {}}},
      {"CoveredZero", s + a0b0 + c1, worked_minterms, {k::covered_zero, 3}},
      {"UncoveredOne", s + a0b0, worked_minterms, {k::uncovered_one, 5}},
      {"LowerUncoveredOneDecides", s + a0b0 + a1b1c0, worked_minterms, {k::uncovered_one, 5}},
      {"LowerCoveredZeroDecides", s + a0b0 + b0c1, "1\n5\nx7\n", {k::covered_zero, 0}},
      {"NoImplicantsNoOnes", "", "", {k::success, {}}},
      {"NoImplicantsButAOne", "", "0\n", {k::uncovered_one, 0}},
      {"ImplicantButNoOnes", s + a1b1c0, "", {k::covered_zero, 6}},
      {"AllAbsentOverOnesAndDontCares", s + all, "0\n1\n2\n3\nx4\nx5\n6\n7\n", {k::success, {}}},
      {"AllAbsentOverAZero", s + all, "0\n1\n2\n3\nx4\n6\n7\n", {k::covered_zero, 5}},
      {"OneAndDontCareCovered", s + a0b0, "0\nx0\n1\n", {k::success, {}}},
      {"OneAndDontCareUncovered", s + a0b0, "0\n1\n2\nx2\n", {k::uncovered_one, 2}},
      {"CoveredDontCareIsFine", s + c1, "1\n3\n5\nx7\n", {k::success, {}}},
      {"DuplicatesChangeNothing", s + a0b0 + b0c1 + a0b0 + b0c1, worked_minterms, {k::success, {}}},
      {"OneBeyondTheTableFails", s + a0b0 + b0c1, "0\n1\n5\nx7\n8\n", {k::uncovered_one, {}}},
      {"TableFailureComesFirst", s + a0b0 + c1, "0\n1\n5\nx7\n8\n", {k::covered_zero, 3}},
      {"DontCareBeyondTheTableIsIgnored", s + a0b0 + b0c1, "0\n1\n5\nx7\nx9\n", {k::success, {}}},
      {"NoVariablesCovered", "\n", "0\n", {k::success, {}}},
      {"NoVariablesCoveredZero", "\n", "", {k::covered_zero, 0}},
      {"TooManyVariables", std::string(51, ' ') + "\n", "0\n", {k::too_many_variables, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in_memory_run run(c.implicants, c.minterms);
    EXPECT_TRUE(run.checker->result() == c.expected);
    EXPECT_EQ(verdict_of(run.console.str()), line_of(c.expected.kind));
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
