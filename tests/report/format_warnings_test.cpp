#include "format_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis.h"

namespace {

std::vector<std::string> warnings_of(std::optional<std::string> output_txt,
                                     std::optional<std::string> input_txt) {
  submission_files files;
  files.output_txt = std::move(output_txt);
  files.input_txt = std::move(input_txt);
  analysis_options options;
  options.minimum = false;
  return analyse("f", files, options).warnings;
}

const std::string worked_cover = " a' b'   \n    b' c \n";

struct Case {
  const char* name;
  std::optional<std::string> output_txt, input_txt;
  std::vector<std::string> warnings;
};

void expect_warnings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warnings_of(c.output_txt, c.input_txt), c.warnings);
  }
}

TEST(FormatWarnings, PerCase) {
  expect_warnings({
      {"WellFormedCrLf", " a' b'   \r\n    b' c \r\n", "0\r\n1\r\n5\r\nx7\r\n", {}},
      {"Missing",
       std::nullopt,
       std::nullopt,
       {"output.txt: the file is missing (read as empty: no variables, no products)",
        "input.txt: the file is missing (read as empty: every minterm is a zero)"}},
      {"Empty", "", "", {"output.txt: the file is empty", "input.txt: the file is empty"}},
      // The short last line has no product after it to shift.
      {"NoFinalLineFeedAndCtrlZ",
       " a' b'   \n a' b' ",
       "3\n1\x1a"
       "2\n",
       {"output.txt line 2: the last line has no line feed",
        "output.txt line 2: 7 characters instead of 9 (3 per variable); products are read 10 "
        "characters at a time, so the variables missing at its end are read as complemented",
        "input.txt line 2: a Ctrl-Z byte ends the file here; nothing after it is read",
        "input.txt line 2: the last line has no line feed"}},
      // One warning per cause, in the order the causes first appear; a cause met more than once
      // gets a count and its first lines.
      {"ProductGroups",
       " a' b'   \n A  q'x  \n-a  '    \n a' a   '\n",
       "0\n",
       {"output.txt line 2, variable 1 (a): the upper-case 'A' is read as a complemented variable "
        "(only a lower-case letter stands for the variable itself)",
        "output.txt lines 2 and 4: 2 letters are not their variable's (the first 'q', line 2, "
        "variable 2 (b), whose letter is 'b'); letters are not looked at",
        "output.txt lines 2 and 3: 2 groups of 3 start with something else than a blank (the "
        "first 'x', line 2, variable 3 (c)); they are ignored",
        "output.txt line 3, variable 2 (b): ''' is neither a lower-case letter nor a blank (the "
        "variable is read as complemented)",
        "output.txt line 4, variable 3 (c): an apostrophe after a blank (the variable is absent, "
        "the apostrophe is ignored)"}},
      {"TwoColumnsOneLetter",
       " a  a \n",
       "3\n",
       {"output.txt: variable 1 (a) and variable 2 (b) both use the letter 'a'"}},
      // A number misread, and so beyond the table, is one cause; an empty line and a lone x
      // that both list 0 are two, with no third for 0 being listed as both kinds.
      {"MintermLines",
       worked_cover,
       "007\n70000\nX5\n\nx\n3\n3\nx3\n9\nx9\n",
       {"input.txt line 1: leading zeros in '007' (read as 7)",
        "input.txt line 2: 70000 is 65,536 or more: it wraps to 4464, which lies beyond the table "
        "of 8 minterms: no product can cover it",
        "input.txt line 3: 'X5' holds characters other than digits; they are folded into the "
        "number, read as 405, which lies beyond the table of 8 minterms: no product can cover it",
        "input.txt line 4: an empty line is read as minterm 0",
        "input.txt line 5: the marker x alone is read as don't-care 0",
        "input.txt line 7: 3 is listed again as a one (first on line 6)",
        "input.txt line 8: 3 is listed both as a one (line 6) and as a don't-care (line 8): it "
        "counts as a one",
        "input.txt lines 9 and 10: 2 minterms lie beyond the table of 8 minterms (0 to 7; the "
        "first "
        "listed beyond it: 9): 1 one, which no product can cover, and 1 don't-care, which is "
        "ignored"}},
      // Once every column's letter is known, a line is checked as a whole; each fault must
      // still be found. A minterm listed as both kinds, then again as each.
      {"LinesAfterTheLettersAreKnown",
       " a  b' c \n a' b  c'\n a'  ' c \n a  c  c \nxa  b  c \n a  b\" c \n aa b  c \n"
       " a  b  c \n",
       "0\nx2\n2\n2\nx2\n",
       {"output.txt line 3, variable 2 (b): an apostrophe after a blank (the variable is absent, "
        "the apostrophe is ignored)",
        "output.txt line 4, variable 2 (b): the letter 'c' is not this variable's 'b' (letters "
        "are not looked at)",
        "output.txt line 5, variable 1 (a): a group of 3 starts with 'x' where a blank belongs (it "
        "is ignored)",
        "output.txt lines 6 and 7: 2 characters after a letter are neither an apostrophe nor a "
        "blank (the first '\"', line 6, variable 2 (b)); those variables are read as plain",
        "input.txt line 3: 2 is listed both as a one (line 3) and as a don't-care (line 2): it "
        "counts as a one",
        "input.txt lines 4 and 5: 2 lines repeat a minterm as the same kind (the first 2, a one "
        "first on line 3)"}},
      // A line longer than the reader's chunks of 64 KiB, with a carriage return far into it.
      {"LineLongerThanAChunk",
       " a  b \n a  b'" + std::string(66000, ' ') + "\rz" + std::string(4000, ' ') + "\n",
       "3\n",
       {"output.txt line 2: a carriage return without a line feed is read as an ordinary "
        "character",
        "output.txt line 2: 70008 characters instead of 6 (3 per variable); products are read 7 "
        "characters at a time, so what follows the first 7 characters is read as more products"}},
      {"LoneCarriageReturn",
       worked_cover,
       "1\r5\n",
       {"input.txt line 1: '1\\x0D5' holds characters other than digits; they are folded into "
        "the number, read as 65291, which lies beyond the table of 8 minterms: no product can "
        "cover it"}},
  });
}

// The end of output.txt and the lengths of its lines: what is read shifted, and what not.
TEST(FormatWarnings, LineLengths) {
  expect_warnings({
      // An empty last line is a product of its own, every variable complemented.
      {"BlankLastLine",
       worked_cover + "\n",
       "0\n",
       {"output.txt line 3: the last line is empty; it is read as one more product, a'b'c' (every "
        "variable complemented). Deleting the line fixes it"}},
      {"BlankLastLines",
       " a' b'   \n\n\n",
       "0\n",
       {"output.txt lines 2 and 3: the last 2 lines are empty; they are read as one more product, "
        "a'b'c' (every variable complemented). Deleting them fixes it"}},
      {"BlankLinesMakeTwoProducts",
       " a \n\n\n\n\n\n",
       "0\n",
       {"output.txt lines 2 to 6: the last 5 lines are empty; they are read as 2 more products, "
        "each a' (every variable complemented). Deleting them fixes it"}},
      // After a short last line the empty line only ends that product: nothing more is read.
      {"BlankLineAfterShortLine",
       " a' b'   \n a' b' \n\n",
       "0\n",
       {"output.txt line 2: 7 characters instead of 9 (3 per variable); products are read 10 "
        "characters at a time, so the variables missing at its end are read as complemented"}},
      {"EmptyLineInTheMiddle",
       " a' b'   \n\n    b' c \n",
       "0\n",
       {"output.txt line 2: 0 characters instead of 9 (3 per variable); products are read 10 "
        "characters at a time, so every later product is read shifted"}},
      {"ShortLines",
       " a  b \n a \n a \n a  b \n",
       "0\n",
       {"output.txt lines 2 and 3: 2 lines are not 6 characters long (3 per variable; line 2 has "
        "3); products are read 7 characters at a time, so the products after line 2 are read "
        "shifted"}},
      {"LongLastLine",
       " a  b \n a  b x\n",
       "0\n",
       {"output.txt line 2: 7 characters instead of 6 (3 per variable); products are read 7 "
        "characters at a time, so what follows the first 7 characters is read as one more "
        "product"}},
      {"LongLastLineWithoutLineFeed",
       " a  b \n a  b x",
       "0\n",
       {"output.txt line 2: the last line has no line feed",
        "output.txt line 2: 7 characters instead of 6 (3 per variable); products are read 7 "
        "characters at a time, so its last character stands where the line feed belongs and is "
        "ignored"}},
  });
}

// A cause met on many places is one warning with a count and the first lines.
TEST(FormatWarnings, OneWarningPerCause) {
  expect_warnings({
      {"UpperCaseLetters",
       " A  B  C \n a  B  c \n A  B  C \n",
       "0\n",
       {"output.txt lines 1, 2 and 3: 7 upper-case letters (the first 'A', line 1, variable 1 (a)) "
        "are read as complemented variables; only a lower-case letter stands for the variable "
        "itself"}},
      // What a tab puts out of place after it is the tab's doing: no separator warning beside
      // it, and a line it leaves short is told in its warning.
      {"TabForABlank",
       " a  b  c \n\ta  b' c \n",
       "0\n",
       {"output.txt line 2: the tab at character 1 is read as one character, not as blanks up to "
        "the next column; write blanks: each variable takes exactly 3 characters"}},
      {"TabForBlanks",
       " a  b  c \n a\tb  c \n a  b  c \n",
       "0\n",
       {"output.txt line 2: the tab at character 3 is read as one character, not as blanks up to "
        "the next column; write blanks: each variable takes exactly 3 characters; it leaves the "
        "line 8 characters instead of 9, and products are read 10 characters at a time, so every "
        "later product is read shifted"}},
      {"TabsOnTwoLines",
       " a  b  c \n\ta  b  c \n a  b\tc \n a  b  c \n",
       "0\n",
       {"output.txt lines 2 and 3: 2 lines hold a tab (the first at character 1 of line 2), which "
        "is read as one character, not as blanks up to the next column; write blanks: each "
        "variable takes exactly 3 characters; line 3 is then 8 characters instead of 9, and "
        "products are read 10 characters at a time, so every later product is read shifted"}},
      // On the first line a tab also sets the variable count.
      {"TabsOnEveryLine",
       " a\tb  c \n a\tb  c \n",
       "0\n",
       {"output.txt lines 1 and 2: 2 lines hold a tab (the first at character 3 of line 1), which "
        "is read as one character, not as blanks up to the next column; write blanks: each "
        "variable takes exactly 3 characters; the variable count, 2, comes from the 8 characters "
        "of line 1, the tab counted as one; line 1 is then 8 characters instead of 6, and "
        "products are read 7 characters at a time, so every later product is read shifted"}},
      // A carriage return that alone makes its line too long: one warning for both.
      {"CarriageReturns",
       " a  b \r\r\n a  b \r\r\n",
       "0\n",
       {"output.txt lines 1 and 2: 2 lines hold a carriage return without a line feed, read as an "
        "ordinary character; line 1 is then 7 characters instead of 6, and products are read 7 "
        "characters at a time, so every later product is read shifted"}},
      {"CarriageReturnOnTheLastLine",
       " a  b \n a  b \r",
       "0\n",
       {"output.txt line 2: the last line has no line feed",
        "output.txt line 2: a carriage return without a line feed is read as an ordinary "
        "character, which makes the line 7 characters instead of 6; products are read 7 "
        "characters at a time, so its last character stands where the line feed belongs and is "
        "ignored"}},
      {"LettersOfOtherColumns",
       " a  a  a \n b  b  c \n",
       "0\n",
       {"output.txt line 2: 3 letters are not their variable's (the first 'b', line 2, variable 1 "
        "(a), whose letter is 'a'); letters are not looked at",
        "output.txt: variables 1 (a), 2 (b) and 3 (c) all use the letter 'a'"}},
      // An empty first line makes 0 variables: every minterm but 0 lies beyond the table.
      {"EmptyFirstLine",
       "\n a  b  c \n",
       "0\n1\n2\n3\n4\n5\n6\n7\n8\nx9\n",
       {"output.txt line 1: 0 characters make no variable (each takes three), so every character "
        "is read as a product of its own",
        "input.txt lines 2, 3, 4 and 6 more: 9 minterms lie beyond the table of 1 minterm (only "
        "0; the first listed beyond it: 1): 8 ones, which no product can cover, and 1 don't-care, "
        "which is "
        "ignored"}},
      {"EmptyLinesAndMarkers",
       worked_cover,
       "\n\nx\nx\n1\n",
       {"input.txt lines 1 and 2: 2 empty lines are each read as minterm 0",
        "input.txt lines 3 and 4: 2 lines hold the marker x alone, each read as don't-care 0"}},
      {"MisreadNumbers",
       worked_cover,
       "X5\n12 \n1x\n99999\n70000\n",
       {"input.txt lines 1, 2 and 3: 3 lines hold characters other than digits, folded into the "
        "number (the first 'X5', read as 405, which lies beyond the table of 8 minterms: no "
        "product can cover it)",
        "input.txt lines 4 and 5: 2 numbers are 65,536 or more and wrap around (the first 99999, "
        "read as 34463, which lies beyond the table of 8 minterms: no product can cover it)"}},
      {"OnesBeyondTheTable",
       worked_cover,
       "8\n9\n",
       {"input.txt lines 1 and 2: 2 ones lie beyond the table of 8 minterms (0 to 7; the first "
        "listed beyond it: 8); no product can cover them"}},
      {"RepeatedAndBoth",
       worked_cover,
       "1\nx2\n3\n1\n2\nx3\n",
       {"input.txt line 4: 1 is listed again as a one (first on line 1)",
        "input.txt lines 5 and 6: 2 minterms are listed both as a one and as a don't-care (the "
        "first 2: as a one on line 5, as a don't-care on line 2); each counts as a one"}},
  });
}

// A hundred faulty lines: one warning per cause, with the count.
TEST(FormatWarnings, ManyOfACauseAreOneWarning) {
  std::string input;
  for (int i = 0; i < 100; ++i) input += "01\n";
  EXPECT_EQ(warnings_of(worked_cover, input),
            (std::vector<std::string>{
                "input.txt lines 1, 2, 3 and 97 more: 100 numbers have leading zeros (the first "
                "'01', read as 1)",
                "input.txt lines 2, 3, 4 and 96 more: 99 lines repeat a minterm as the same kind "
                "(the first 1, a one first on line 1)"}));
}

}  // namespace
