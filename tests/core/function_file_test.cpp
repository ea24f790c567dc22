#include "function_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text_reader.h"

namespace {

TEST(MintermReader, LinesAcrossChunkBoundaries) {
  // Random lines of 0 to 40 characters over several 64 KiB chunks, so that boundaries fall at
  // every place in short and long lines, checked line by line against the folding rule applied
  // to every character.
  const std::string characters = "0123456789 a\xff-9";
  std::minstd_rand random(11);
  std::string file;
  std::vector<minterm_line> expected;
  std::vector<std::string> texts;
  while (file.size() < 4 * 65536) {
    minterm_line line;
    line.dont_care = random() % 5 == 0;
    if (line.dont_care) file += 'x';
    std::string text;
    std::uint32_t number = 0;
    for (std::size_t k = random() % 41; k > 0; --k) {
      const char c = characters[random() % characters.size()];
      text += c;
      number = number * 10 + static_cast<std::uint32_t>(static_cast<signed char>(c)) - 48;
    }
    file += text + '\n';
    line.number = static_cast<std::uint16_t>(number & 0xFFFF);
    expected.push_back(line);
    texts.push_back(text);
  }
  file.pop_back();  // the last line ends with the file
  expected.back().ended_by_line_feed = false;

  std::size_t at = 0;
  read_function_file<true>(text_reader(std::string_view(file)), [&](const minterm_line& line) {
    ASSERT_LT(at, expected.size());
    SCOPED_TRACE(at);
    EXPECT_EQ(line.number, expected[at].number);
    EXPECT_EQ(line.dont_care, expected[at].dont_care);
    EXPECT_EQ(line.ended_by_line_feed, expected[at].ended_by_line_feed);
    EXPECT_EQ(line.text, texts[at]);
    ++at;
  });
  EXPECT_EQ(at, expected.size());
  at = 0;
  read_function_file(text_reader(std::string_view(file)), [&](const minterm_line& line) {
    ASSERT_LT(at, expected.size());
    EXPECT_EQ(line.number, expected[at++].number);
  });
  EXPECT_EQ(at, expected.size());
}
}  // namespace
