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

TEST(FormatWarnings, PerCase) {
  struct Case {
    const char* name;
    std::optional<std::string> output_txt, input_txt;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"WellFormedCrLf", " a' b'   \r\n    b' c \r\n", "0\r\n1\r\n5\r\nx7\r\n", {}},
      {"Missing",
       std::nullopt,
       std::nullopt,
       {"output.txt: the file is missing (read as empty: no variables, no products)",
        "input.txt: the file is missing (read as empty: every minterm is a zero)"}},
      {"Empty", "", "", {"output.txt: the file is empty", "input.txt: the file is empty"}},
      {"NoFinalLineFeedAndCtrlZ",
       " a' b'   \n a' b' ",
       "3\n1\x1a"
       "2\n",
       {"output.txt line 2: the last line has no line feed",
        "output.txt line 2: 7 characters instead of 9 (3 per variable); products are read 10 "
        "characters at a time, so every later product is read shifted",
        "input.txt line 2: a Ctrl-Z byte ends the file here; nothing after it is read",
        "input.txt line 2: the last line has no line feed"}},
      {"ProductGroups",
       " a' b'   \n A  q'x  \n-a  '    \n a' a   '\n",
       "0\n",
       {"output.txt line 2, variable 1 (a): 'A' is neither a lower-case letter nor a blank (the "
        "variable is read as complemented)",
        "output.txt line 2, variable 2 (b): the letter 'q' is not this variable's 'b' (letters "
        "are not looked at)",
        "output.txt line 2, variable 3 (c): the separator 'x' is not a blank (it is ignored)",
        "output.txt line 3, variable 1 (a): the separator '-' is not a blank (it is ignored)",
        "output.txt line 3, variable 2 (b): ''' is neither a lower-case letter nor a blank (the "
        "variable is read as complemented)",
        "output.txt line 4, variable 2 (b): the letter 'a' is not this variable's 'b' (letters "
        "are not looked at)",
        "output.txt line 4, variable 3 (c): an apostrophe after a blank (the variable is absent, "
        "the apostrophe is ignored)"}},
      {"TwoColumnsOneLetter",
       " a  a \n",
       "3\n",
       {"output.txt: variable 1 (a) and variable 2 (b) both use the letter 'a'"}},
      {"MintermLines",
       worked_cover,
       "007\n70000\nX5\n\nx\n3\n3\nx3\n9\nx9\n",
       {"input.txt line 1: leading zeros in '007' (read as 7)",
        "input.txt line 2: 70000 is 65,536 or more: it wraps to 4464",
        "input.txt line 2: one 4464 lies beyond the table of 8 minterms: no product can cover it",
        "input.txt line 3: 'X5' holds characters other than digits; they are folded into the "
        "number, read as 405",
        "input.txt line 3: one 405 lies beyond the table of 8 minterms: no product can cover it",
        "input.txt line 4: an empty line is read as minterm 0",
        "input.txt line 5: the marker x alone is read as don't-care 0",
        "input.txt line 5: 0 is listed both as a one (line 4) and as a don't-care (line 5): it "
        "counts as a one",
        "input.txt line 7: 3 is listed again as a one (first on line 6)",
        "input.txt line 8: 3 is listed both as a one (line 6) and as a don't-care (line 8): it "
        "counts as a one",
        "input.txt line 9: one 9 lies beyond the table of 8 minterms: no product can cover it",
        "input.txt line 10: don't-care 9 lies beyond the table of 8 minterms (ignored)"}},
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
        "output.txt line 5, variable 1 (a): the separator 'x' is not a blank (it is ignored)",
        "output.txt line 6, variable 2 (b): '\"' after the letter is neither an apostrophe nor a "
        "blank (the variable is read as plain)",
        "output.txt line 7, variable 1 (a): 'a' after the letter is neither an apostrophe nor a "
        "blank (the variable is read as plain)",
        "input.txt line 3: 2 is listed both as a one (line 3) and as a don't-care (line 2): it "
        "counts as a one",
        "input.txt line 4: 2 is listed again as a one (first on line 3)",
        "input.txt line 5: 2 is listed again as a don't-care (first on line 2)"}},
      // A line longer than the reader's chunks of 64 KiB, with a carriage return far into it.
      {"LineLongerThanAChunk",
       " a  b \n a  b'" + std::string(66000, ' ') + "\rz" + std::string(4000, ' ') + "\n",
       "3\n",
       {"output.txt line 2: a carriage return without a line feed is read as an ordinary "
        "character",
        "output.txt line 2: 70008 characters instead of 6 (3 per variable); products are read 7 "
        "characters at a time, so every later product is read shifted"}},
      {"LoneCarriageReturn",
       worked_cover,
       "1\r5\n",
       {"input.txt line 1: '1\\x0D5' holds characters other than digits; they are folded into "
        "the number, read as 65291",
        "input.txt line 1: one 65291 lies beyond the table of 8 minterms: no product can cover "
        "it"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warnings_of(c.output_txt, c.input_txt), c.warnings);
  }
}

// A file with thousands of faulty lines gets the first few of each kind and a count.
TEST(FormatWarnings, ManyOfAKindAreCounted) {
  std::string input;
  for (int i = 0; i < 100; ++i) input += "01\n";
  const std::vector<std::string> warnings = warnings_of(worked_cover, input);
  ASSERT_FALSE(warnings.empty());
  EXPECT_LT(warnings.size(), 45u);
  EXPECT_NE(
      std::find(warnings.begin(), warnings.end(), "leading zeros: 80 more lines like the above"),
      warnings.end());
}

}  // namespace
