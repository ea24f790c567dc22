// Folders whose files are odd, empty or near the answer: what the text report must say, what it
// must never say, and the score it gives. Every sentence has to be true of the folder.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "grade.h"
#include "summary.h"
#include "text_report.h"

namespace {

struct odd_folder {
  const char* name;
  std::optional<std::string> output_txt, input_txt;  // nullopt: missing
  std::vector<std::string> says, never_says;
  double score;
};

folder_report analysed(const odd_folder& f) {
  submission_files files;
  if (f.output_txt) files.output_txt = *f.output_txt;
  if (f.input_txt) files.input_txt = *f.input_txt;
  return analyse(f.name, files, analysis_options{});
}

TEST(OddFolders, SayOnlyWhatIsTrue) {
  const odd_folder folders[] = {
      // A function without ones: no product is its right and minimum answer.
      {"EmptyCoverNoOnes",
       "",
       "x3\nx5\n",
       {"cover: no product (output.txt is empty)", "(the cover is correct",
        "minimum 0 products, 0 literals, proven"},
       {"no cover"},
       100},
      // An empty file is a cover that misses the ones, not a missing cover.
      {"EmptyCoverWithOnes",
       "",
       "0\n5\n",
       {"uncovered ones: output.txt is empty, so no product covers the ones that input.txt lists"},
       {"correct", "no cover"},
       0},
      {"NeitherFile",
       std::nullopt,
       std::nullopt,
       {"nothing to check: no output.txt and no input.txt in NeitherFile"},
       {"correct"},
       0},
      {"NoCoverFile",
       std::nullopt,
       "0\n",
       {"no cover: there is no output.txt (nor output.pla)"},
       {"correct"},
       0},
      // The cover's first line gives too few variables: that is said first, as the cause, and
      // no map is drawn of the function the checker reads.
      {"TooFewVariables",
       " a  b  c \n a' b'   \n",
       "0\n1\n7\n15\nx14\n",
       {"  output.txt's first line gives 3 variables; input.txt lists minterms up to 15, which "
        "need 4\n  function as the checker reads it: 3 variables;",
        "(0 to 7; the first listed beyond it: 15)"},
       {"Karnaugh map", "3 variables; the first"},
       0},
      // b'd' + bd + cd + b'c: cd and b'c are each redundant, but one of them must stay.
      {"RedundantOneAtATime",
       "    b'    d'\n    b     d \n       c  d \n    b' c    \n",
       "0\n2\n3\n5\n7\n8\n10\n11\n13\n15\n",
       {"redundant products that can be removed together (every one stays covered):\n"
        "    product 3 (output.txt line 4, b'c)\n"
        "  redundant only one at a time (each can go alone, but not together with those above):\n"
        "    product 2 (output.txt line 3, cd)\n"},
       {"redundant products (every one"},
       70},
      // The wrong product c covers b'c's one 5 as well: b'c is no redundant product for that.
      {"RightPrimeBesideAWrongProduct",
       " a' b'   \n    b' c \n       c \n",
       "0\n1\n5\nx7\n",
       {"product 2 (output.txt line 3, c): zeros 3"},
       {"redundant"},
       0},
      // Read as a person would, these are right: the reading says so, and claims no fault.
      {"ByteOrderMark",
       "\xEF\xBB\xBF a' b'   \n    b' c \n",
       "0\n1\n5\nx7\n",
       {"this cover is correct and minimal: the failures come from the file's form alone"},
       {"not its only fault"},
       0},
      {"CurlyApostrophes",
       " a\xE2\x80\x99 b\xE2\x80\x98   \n    b\xE2\x80\xB2 c \n",
       "0\n1\n5\nx7\n",
       {"this cover is correct and minimal: the failures come from the file's form alone"},
       {"not its only fault"},
       0},
      {"TwoPerVariable",
       "a'b' \n  b'c \n",
       "0\n1\n5\nx7\n",
       {"this cover is correct and minimal: the failures come from the file's form alone"},
       {"not its only fault"},
       0},
      {"FourPerVariable",
       " a'  b'     \n     b'  c  \n",
       "0\n1\n5\nx7\n",
       {"this cover is correct and minimal: the failures come from the file's form alone"},
       {"not its only fault"},
       0},
      {"TabToEight",
       " a' b'   \n    b' c\t\n",
       "0\n1\n5\nx7\n",
       {"correct and minimal"},
       {"not its only fault"},
       100},
      // The tab changes what the checker reads; the reading says how it took it.
      {"TabSaidAsRead",
       " a' b'\t\n    b' c \n",
       "0\n1\n5\nx7\n",
       {"read line by line (each tab as blanks to the next multiple of 8; 2 products, 4 "
        "literals), this cover is correct and minimal"},
       {"not its only fault"},
       0},
      // A person counts 17 variables: that reading cannot tell, and never reads 16 of them.
      {"SeventeenVariablesAsRead",
       " a  b  c  d  e  f  g  h  i  j  k  l  m  n  o  p  q \n",
       "131071\n",
       {"read line by line, this cover has 17 variables, more than the 16 the checker handles: "
        "whether it is right cannot be told"},
       {"this cover is correct", "still wrong"},
       0},
      // Two characters per variable, 17 of them: the checker reads 11 variables (and its
      // verdict stands), the person's reading cannot tell.
      {"SeventeenVariablesInTwos",
       "a'b'c'd'e'f'g'h'i'j'k'l'm'n'o'p'q'\n",
       "0\n",
       {"read line by line, this cover has 17 variables, more than the 16 the checker handles: "
        "whether it is right cannot be told"},
       {"this cover is correct", "still wrong"},
       70},
      // a'b' + b'c written with the first variable as the lowest bit: c'b' + ab'.
      {"VariablesReversed",
       "    b' c'\n a  b'   \n",
       "0\n1\n5\nx7\n",
       {"read with the first variable as the lowest bit, this cover is correct; the minterm "
        "numbers give the first variable the highest bit"},
       {},
       0},
  };
  for (const odd_folder& f : folders) {
    SCOPED_TRACE(f.name);
    const folder_report report = analysed(f);
    const std::string text = text_report(report, false);
    for (const std::string& s : f.says)
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for (const std::string& s : f.never_says) {
      EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
    }
    EXPECT_EQ(grade_of(report, default_weights).score, f.score);
  }
}

}  // namespace

namespace {

// The summary's columns line up on a terminal: padded by characters, not UTF-8 bytes.
TEST(OddFolders, SummaryPaddedByCharacters) {
  const odd_folder folders[] = {{"Zo\xC3\xAB", " a' b'   \n", "0\n", {}, {}, 0},
                                {"Zoe", " a' b'   \n", "0\n", {}, {}, 0}};
  std::vector<summary_row> rows;
  for (const odd_folder& f : folders) rows.push_back(summary_of(analysed(f)));
  const std::string table = summary_table(rows);
  EXPECT_NE(table.find("\nZo\xC3\xAB"
                       "     covered zero"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\nZoe     covered zero"), std::string::npos) << table;
}

}  // namespace
