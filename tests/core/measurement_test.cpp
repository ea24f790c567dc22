/*
 * Checks the measuring functions by themselves, with a text_reader over memory as their only
 * input. Two of them read a whole reader, for the width of the first line and for the line feeds;
 * num_of_var_in_start works on a plain piece of text and may have no answer yet. power2 is tested
 * at the edges that matter for table sizes.
 */
#include "measurement.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "text_reader.h"

namespace {

// The reader is a temporary over the caller's text, which has to outlive the call only.
std::uint64_t variables_of(std::string_view file) { return num_of_var(text_reader(file)); }
std::uint64_t line_feeds_of(std::string_view file) { return num_of_lines(text_reader(file)); }

// Three characters stand for one variable and a remainder of one or two is ignored, so "ab" gives
// 0 and 50 characters give 16. The count itself has no upper limit: 200000 characters give 66666,
// and it is up to the caller to reject that.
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

// The count follows the text as the reader yields it: CR LF is one line end, a lone CR is none,
// and nothing after Ctrl-Z is seen. An empty line counts through its own line feed, so "a\n\n"
// gives 2.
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

// Empty text gives nullopt, while text that starts with a line feed gives 0: the first is
// undecided, the second is a first line known to be empty.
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

// power2(0) is 1, so a function of no variables still has one table entry.
TEST(Measurement, PowerOfTwo) {
  EXPECT_EQ(power2(0), 1u);
  EXPECT_EQ(power2(3), 8u);
  EXPECT_EQ(power2(16), 65536u);
  EXPECT_EQ(power2(31), 2147483648u);
}
}  // namespace
