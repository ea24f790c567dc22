/*
 * Feeds minterm files to a whole checker run in memory and looks at the flags it leaves behind.
 * The implicant file is blank and serves only to set the number of variables, and with it the
 * table size of 2^n. Each case then compares the set entries of min_one and min_dc with lists
 * written in ascending order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "function_file.h"
#include "in_memory_run.h"

namespace {

// The minterms whose flag is set, ascending.
std::vector<unsigned> listed(const std::vector<std::uint8_t>& flags) {
  std::vector<unsigned> result;
  for (std::size_t m = 0; m < flags.size(); ++m) {
    if (flags[m]) result.push_back(static_cast<unsigned>(m));
  }
  return result;
}

// A line's number is built as number * 10 + signed character - 48 and kept modulo 65536, with no
// check for digits. So "X5" is (88 - 48) * 10 + 5 = 405, and the single byte 0xFF is -1 - 48 =
// -49, which wraps to 65487. Only a lower-case x in first place marks a don't care. A number
// outside the table, such as 9 with two variables, sets nothing.
TEST(MintermReader, SetsOnesAndDontCares) {
  struct Case {
    const char* name;
    unsigned variables;
    std::string file;
    std::vector<unsigned> ones, dont_cares;
  };
  const Case cases[] = {
      {"WorkedExample", 4, "1\n3\nx7\n12\nx15\n", {1, 3, 12}, {7, 15}},
      {"EmptyLineIsMinterm0", 4, "5\n\n", {0, 5}, {}},
      {"MarkerAloneIsDontCare0", 4, "x\n", {}, {0}},
      {"LeadingZeros", 4, "007\n", {7}, {}},
      {"UpperCaseXIsFoldedIn", 9, "X5\n", {405}, {}},
      {"MarkerOnlyFirst", 8, "1x\n", {82}, {}},
      {"BlankIsFoldedIn", 7, "12 \n", {104}, {}},
      {"WrapsModulo65536", 4, "65536\n65541\n", {0, 5}, {}},
      {"HighBytesCountNegative", 16, "\xff\n", {65487}, {}},
      {"Byte128CountsNegative", 16, "\x80\n", {65360}, {}},
      {"Byte127CountsPositive", 16, "\x7f\n", {79}, {}},
      {"LongLineOfHighBytes", 16, "\x80\x80\x80\x80\x80\x80\x80\x80\x80\n", {59184}, {}},
      {"LongLineLeadingZeros", 16, "0000000012\n", {12}, {}},
      {"LongLineWrapsModulo65536", 16, "123456789\n", {52501}, {}},
      {"LongLineCutOffByTheEnd", 16, "3\n123456789", {3, 52501}, {}},
      {"LongDontCare", 16, "x98765432109876\n", {}, {15156}},
      {"CrLfSameAsLf", 4, "1\r\nx2\r\n", {1}, {2}},
      {"LoneCrIsFoldedIn", 16, "1\r\n2\r3\n", {1, 65389}, {}},
      {"NumberCutOffByTheEnd", 4, "3\nx5", {3}, {5}},
      {"MarkerCutOffByTheEnd", 4, "3\nx", {3}, {0}},
      {"BothFlagsAndRepeats", 4, "3\nx3\n3\n", {3}, {3}},
      {"StopsAtCtrlZ",
       4,
       "3\n\x1a"
       "4\n",
       {3},
       {}},
      {"BeyondTheTableIsNotStored", 2, "9\nx9\n1\n", {1}, {}},
      {"Empty", 4, "", {}, {}},
      // Past 16 characters only the last 16 count (10^16 is a multiple of 2^16).
      {"Long17", 16, "12345678901234567\n", {19335}, {}},
      {"Long20WithLetters", 16, "xab3456789012345678x9\n", {}, {3409}},
      {"Long40WithOtherBytes",
       16,
       "12 45\xff"
       "7890-bc456789012345678901234567z9\n"
       "98765432109876543210\n",
       {32490, 33705},
       {}},
      {"LongWrapsModulo65536", 4, "00000000000000065541\n", {5}, {}},
      {"LongCutOffByTheEnd", 16, "1\nx98765432109876543210", {1}, {32490}},
      {"LongerThanAChunk", 16, "3\n" + std::string(70000, '7') + "-12\n4\n", {3, 4, 6216}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in_memory_run run(blank_implicant(c.variables), c.file);
    // The two flags are independent: a minterm listed both ways appears in both lists, and repeats
    // change nothing.
    EXPECT_EQ(listed(run.checker->min_one), c.ones);
    EXPECT_EQ(listed(run.checker->min_dc), c.dont_cares);
  }
}

TEST(MintermReader, ProgressLineComesThird) {
  in_memory_run run("", "");
  std::istringstream lines(run.console.str());
  std::string line;
  // Each getline overwrites the last, so the third line is what remains.
  for (int i = 0; i < 3; ++i) std::getline(lines, line);
  EXPECT_EQ(line, "Wczytuje mintermy..............");
}
}  // namespace
