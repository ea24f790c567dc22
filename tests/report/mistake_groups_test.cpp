/*
 * Checks the text that gathers mistakes shared by several submissions of a batch. Each case turns
 * its submissions into reports, adds them in order to one mistake_groups and compares the whole
 * text, heading included. One submission can count in several lines, and a mistake made by a
 * single folder is not listed.
 */
#include "mistake_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_of.h"

namespace {

// Correct but for zero 3 (a'bc), covered by bc or by a'c.
constexpr const char* covers_3_with_bc = " a' b'   \n    b' c \n    b  c \n";
constexpr const char* everything = "            \n";  // four variables, all absent
// a'c covers minterms 1 and 3; 1 is a one, so zero 3 is the only error, as with bc, whose other
// minterm 7 is a don't-care.
constexpr const char* covers_3_with_a_c = " a' b'   \n    b' c \n a'    c \n";

struct Submission {
  const char* folder;
  // An empty string is a different case: the file exists but holds nothing.
  const char* cover;  // nullptr: no output.txt
  // The default lets most cases name just a folder and a cover.
  const char* function = worked_function;
};

// Folders are added in the order given, which is also the order the expected lines name them in.
std::string groups_of(const std::vector<Submission>& submissions) {
  mistake_groups groups;
  for (const Submission& s : submissions) {
    // The null test must come first, since building a std::string from a null pointer is
    // undefined.
    groups.add(report_of(s.folder, s.cover ? std::optional<std::string>(s.cover) : std::nullopt,
                         s.function));
  }
  return groups.text();
}

TEST(MistakeGroups, PerBatch) {
  struct Case {
    const char* name;
    std::vector<Submission> submissions;
    // The exact text, so line order counts too: larger groups come first, and at most ten folders
    // are named before "and 2 more" stands for the rest of 12. It is empty, without even the
    // heading, when nothing is shared.
    std::string text;
  };
  const Case cases[] = {
      {"NothingShared", {{"f1", worked_cover}, {"f2", wrong_cover}}, ""},
      {"SameWrongCover",
       {{"f1", wrong_cover}, {"f2", worked_cover}, {"f3", wrong_cover}},
       "== the same mistake in several submissions\n"
       "2 submissions cover the zero at minterm 3 and leave the one at minterm 0 uncovered: f1, "
       "f3\n"
       "2 submissions cover the zero at minterm 3 with c: f1, f3\n"},
      // The failing minterms are said once, with the product that covers them.
      {"SameProductCoversTheZero",
       {{"g1", covers_3_with_bc}, {"g2", covers_3_with_bc}},
       "== the same mistake in several submissions\n"
       "2 submissions cover the zero at minterm 3 with bc: g1, g2\n"},
      {"SameZeroByOtherProducts",
       {{"g1", covers_3_with_bc}, {"g2", covers_3_with_a_c}},
       "== the same mistake in several submissions\n"
       "2 submissions cover the zero at minterm 3: g1, g2\n"},
      {"SameProductNotPrime",
       {{"n1", not_prime_cover}, {"n2", worked_cover}, {"n3", not_prime_cover}},
       "== the same mistake in several submissions\n"
       "2 submissions use the product a'b'c', which is not prime (it expands to a'b'): n1, n3\n"},
      {"MostSharedFirstAndFoldersCapped",
       {{"n1", not_prime_cover},
        {"n2", not_prime_cover},
        {"n3", not_prime_cover},
        {"w1", wrong_cover},
        {"w2", wrong_cover},
        {"w3", wrong_cover},
        {"w4", wrong_cover},
        {"w5", wrong_cover},
        {"w6", wrong_cover},
        {"w7", wrong_cover},
        {"w8", wrong_cover},
        {"w9", wrong_cover},
        {"w10", wrong_cover},
        {"w11", wrong_cover},
        {"w12", wrong_cover}},
       "== the same mistake in several submissions\n"
       "12 submissions cover the zero at minterm 3 and leave the one at minterm 0 uncovered: w1, "
       "w2, w3, w4, w5, w6, w7, w8, w9, w10 and 2 more\n"
       "12 submissions cover the zero at minterm 3 with c: w1, w2, w3, w4, w5, w6, w7, w8, w9, "
       "w10 and 2 more\n"
       "3 submissions use the product a'b'c', which is not prime (it expands to a'b'): n1, n2, "
       "n3\n"},
      // Said as a missing or empty file, not as the ones an empty cover leaves uncovered.
      {"NoCover",
       {{"m1", nullptr}, {"e1", ""}, {"m2", nullptr}, {"e2", ""}, {"e3", "", ""}},
       "== the same mistake in several submissions\n"
       "3 submissions have an empty output.txt: e1, e2, e3\n"
       "2 submissions have no output.txt (nor output.pla): m1, m2\n"},
      // The product 1 of four variables covers the zeros 1-13 and 15, or 1-14: lists cut short
      // alike but not the same mistake.
      {"LongListsCutShortStillApart",
       {{"l1", everything, "0\n14\n"},
        {"l2", everything, "0\n15\n"},
        {"l3", everything, "0\n14\n"}},
       "== the same mistake in several submissions\n"
       "2 submissions cover the zeros at minterms 1 2 3 4 5 6 7 8 and 6 more with the constant "
       "1: l1, l3\n"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all cases share one loop.
    SCOPED_TRACE(c.name);
    // In the long-list case, l1 and l2 each cover 14 zeros and would both read "1 2 3 4 5 6 7 8
    // and 6 more"; a count of 3 instead of 2 would mean that grouping went by the shortened text.
    EXPECT_EQ(groups_of(c.submissions), c.text);
  }
}

}  // namespace
