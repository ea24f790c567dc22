#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "in_memory_run.h"
#include "test.h"

namespace {

TEST(Construction, SizesTablesAndPrintsLineCounts) {
  const std::string output = "         \n         \n\n\n\n";  // n = 3, five line feeds
  const std::string input = "1\n2\n3\n4\n5\n6\n";
  std::ostringstream console;
  test checker(text_source::memory(output), text_source::memory(input), console);
  EXPECT_EQ(console.str(), "liczba linijek pliku wyjscioweg:5 Dla poorwnania plik wejsciowy:6\n");
  ASSERT_EQ(checker.num_min, 8u);
  EXPECT_EQ(checker.num_impl, 0u);
  for (std::uint32_t m = 0; m < 8; ++m) {
    EXPECT_EQ(checker.min_val[m], m);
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
    EXPECT_EQ(checker.impl_pos.size(), 0u);
  }
}

TEST(Construction, FileSizeIsAnUpperBoundOfItsCharacters) {
  EXPECT_EQ(text_source::memory("ab\r\n").byte_size(), 4u);
  EXPECT_EQ(text_source::memory("").byte_size(), 0u);
  EXPECT_EQ(text_source::file("no such folder/output.txt").byte_size(), std::nullopt);
}

TEST(Construction, LineCountsDoNotWrap) {
  const std::string input(65536, '\n');
  std::ostringstream console;
  test checker(text_source::memory(""), text_source::memory(input), console);
  EXPECT_EQ(console.str(),
            "liczba linijek pliku wyjscioweg:0 Dla poorwnania plik wejsciowy:65536\n");
  EXPECT_EQ(checker.num_min, 1u);  // no implicant file: n = 0
}
}  // namespace
