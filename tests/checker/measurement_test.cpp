/*
 * Checks the counting helpers on text held in memory, then what constructing a test object does
 * with two such texts. The first half pins down how the width of the first line and the number of
 * line feeds are derived. The second half shows the same numbers at work: the width gives n, n
 * gives tables of 2^n entries, and both line counts go into one console line. Above 16 variables
 * only the counting and printing remain. No test here calls anything on the checker that reads
 * implicants or minterms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "in_memory_run.h"
#include "test.h"

namespace {

// Each call builds its own text_reader, so a count starts at the first byte and cannot be affected
// by an earlier one.
std::uint64_t variables_of(std::string_view file) { return num_of_var(text_reader(file)); }
std::uint64_t line_feeds_of(std::string_view file) { return num_of_lines(text_reader(file)); }

// The division rounds down: widths 12, 13 and 14 give 4, and 15 gives 5. Up to 50 characters still
// mean 16 variables, and 51 is the first width that means 17. Without a line feed the whole text
// is the first line, so 7 characters give 2.
TEST(Measurement, VariableCountIsFirstLineWidthOverThree) {
  struct Case {
    const char* name;
    std::string file;
    std::uint64_t variables;
  };
  const Case cases[] = {
      {"Missing or empty", "", 0},
      {"StartsWithLineFeed", "\n abc\n", 0},
      {"TwoCharacters", "ab\n", 0},
      {"Twelve", std::string(12, 'a') + "\nrest", 4},
      {"Thirteen", std::string(13, 'a') + "\n", 4},
      {"Fourteen", std::string(14, 'a') + "\n", 4},
      {"Fifteen", std::string(15, 'a') + "\n", 5},
      {"CrLfEnded", std::string(12, 'a') + "\r\n", 4},
      {"NoLineFeedCountsToTheEnd", std::string(7, 'a'), 2},
      {"FortyEight", std::string(48, 'a') + "\n", 16},
      {"Fifty", std::string(50, 'a') + "\n", 16},
      {"FiftyOne", std::string(51, 'a') + "\n", 17},
      {"LongerThanAChunk", std::string(200000, 'a') + "\n", 66666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(variables_of(c.file), c.variables);
  }
}

// Only line feeds count, so a last line that lacks one adds nothing. Ctrl-Z ends the text, which
// is why the two line feeds after it are left out and the count stays 1.
TEST(Measurement, LineCountCountsLineFeeds) {
  struct Case {
    const char* name;
    std::string file;
    std::uint64_t line_feeds;
  };
  const Case cases[] = {
      {"Empty", "", 0},
      {"LastLineWithoutLineFeed", "a\nb\nc", 2},
      {"AllLinesEnded", "a\nb\nc\n", 3},
      {"EmptyLastLine", "a\n\n", 2},
      {"CrLfCountsOnce", "a\r\nb\r\n", 2},
      {"LoneCrIsNoLineEnd", "a\rb\r", 0},
      {"StopsAtCtrlZ", "a\n\x1a\n\n", 1},
      {"BeyondSixteenBits", std::string(65536, '\n'), 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(line_feeds_of(c.file), c.line_feeds);
  }
}

// A start without a line feed is settled only once it is already too wide. 51 characters give 17
// whatever follows, but 50 could still end at 16 or grow further, so the answer stays open as
// nullopt.
TEST(Measurement, VariableCountFromTheFirstBytes) {
  // What a reader's first chunk says before the same reader decodes the file.
  struct Case {
    const char* name;
    std::string start;
    std::optional<std::uint64_t> variables;  // above 16: too many, not the exact count
  };
  const Case cases[] = {
      {"LineFeedWithin", std::string(12, 'a') + "\nrest", 4},
      {"StartsWithLineFeed", "\n", 0},
      {"SixteenWithin", std::string(50, 'a') + "\n", 16},
      {"TooManyWithLineFeed", std::string(51, 'a') + "\n", 17},
      {"TooManyWithoutLineFeed", std::string(51, 'a'), 17},
      {"LongWithoutLineFeed", std::string(65536, 'a'), 21845},
      {"ShortWithoutLineFeedIsOpen", std::string(50, 'a'), std::nullopt},
      {"EmptyIsOpen", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(num_of_var_in_start(c.start), c.variables);
  }
}

TEST(Measurement, PowerOfTwo) {
  EXPECT_EQ(power2(0), 1u);
  EXPECT_EQ(power2(3), 8u);
  EXPECT_EQ(power2(16), 65536u);
  // The largest power that fits an unsigned 32-bit value; a signed one would overflow.
  EXPECT_EQ(power2(31), 2147483648u);
}

TEST(Construction, SizesTablesAndPrintsLineCounts) {
  const std::string output = "         \n         \n\n\n\n";  // n = 3, five line feeds
  const std::string input = "1\n2\n3\n4\n5\n6\n";
  std::ostringstream console;
  test checker(text_source::memory(output), text_source::memory(input), console);
  EXPECT_EQ(console.str(), "liczba linijek pliku wyjscioweg:5 Dla poorwnania plik wejsciowy:6\n");
  // An assertion, not an expectation, because the loop below indexes eight entries.
  ASSERT_EQ(checker.num_min, 8u);
  EXPECT_EQ(checker.num_impl, 0u);
  for (std::uint32_t m = 0; m < 8; ++m) {
    EXPECT_EQ(checker.min_val[m], m);
    // The OR is 0 only if all three flags are 0, so one check covers a fresh entry.
    EXPECT_EQ(checker.min_cov[m] | checker.min_dc[m] | checker.min_one[m], 0);
  }
}

TEST(Construction, SixteenVariablesGiveTheFullTable) {
  const std::string output = blank_implicant(16);
  std::ostringstream console;
  test checker(text_source::memory(output), text_source::memory(""), console);
  ASSERT_EQ(checker.num_min, 65536u);
  EXPECT_EQ(checker.min_val.back(), 65535);
}

// All three outputs are at least 51 characters wide, so n is 17 or more. The line count must still
// be exact: the last case has one line feed after the wide line and 100 more, hence 101.
TEST(Construction, TooManyVariablesStillCountsEveryLineFeed) {
  // The first line is longer than a chunk: the reader that sees it counts the rest as well.
  struct Case {
    const char* name;
    std::string output;
    const char* line;
  };
  const Case cases[] = {
      {"FirstLineLongerThanAChunk", std::string(200000, 'a') + "\n\n\r\n",
       "liczba linijek pliku wyjscioweg:3 Dla poorwnania plik wejsciowy:0\n"},
      {"NoLineFeedAtAll", std::string(70000, ' '),
       "liczba linijek pliku wyjscioweg:0 Dla poorwnania plik wejsciowy:0\n"},
      {"FiftyOneCharacters", std::string(51, ' ') + "\n" + std::string(100, '\n'),
       "liczba linijek pliku wyjscioweg:101 Dla poorwnania plik wejsciowy:0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream console;
    test checker(text_source::memory(c.output), text_source::memory(""), console);
    EXPECT_TRUE(checker.too_many_variables());
    EXPECT_EQ(console.str(), c.line);
    // No room for implicants is set aside when n is above 16.
    EXPECT_EQ(checker.impl_pos.size(), 0u);
  }
}

// The size is taken from the raw bytes: the four bytes here read as three characters once CR LF
// becomes LF. A file that cannot be opened has no size at all, which differs from size 0.
TEST(Construction, FileSizeIsAnUpperBoundOfItsCharacters) {
  EXPECT_EQ(text_source::memory("ab\r\n").byte_size(), 4u);
  EXPECT_EQ(text_source::memory("").byte_size(), 0u);
  EXPECT_EQ(text_source::file("no such folder/output.txt").byte_size(), std::nullopt);
}

// 65536 is the first count that would come out as 0 in 16 bits.
TEST(Construction, LineCountsDoNotWrap) {
  const std::string input(65536, '\n');
  std::ostringstream console;
  test checker(text_source::memory(""), text_source::memory(input), console);
  EXPECT_EQ(console.str(),
            "liczba linijek pliku wyjscioweg:0 Dla poorwnania plik wejsciowy:65536\n");
  EXPECT_EQ(checker.num_min, 1u);  // no implicant file: n = 0
}

}  // namespace
