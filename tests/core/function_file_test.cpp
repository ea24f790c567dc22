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
    EXPECT_EQ(line.text->head, texts[at]);
    EXPECT_EQ(line.text->length, texts[at].size());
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

// A long line keeps its first bytes only, wherever the reader's chunks cut it, and still tells
// its length, whether it is all digits and the digits after its zeros.
TEST(FunctionFile, LongLineKeepsItsFirstBytesAndItsShape) {
  struct case_ {
    std::string line;
    bool digits_only;
    std::uint64_t zeros;
    std::string digits;
  };
  const std::string many(300000, '0');
  const case_ cases[] = {
      {many + "123", true, 300000, "123"},
      {many, true, 299999, "0"},
      {"7" + many, true, 0, "7" + std::string(line_text::kept - 1, '0')},
      {many + "a", false, 0, ""},
      {"", true, 0, "0"},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.line.size());
    const std::string file = "5\n" + c.line + "\n6";
    int lines = 0;
    read_function_file<true>(text_reader(std::string_view(file)), [&](const minterm_line& line) {
      if (lines++ != 1) return;
      EXPECT_EQ(line.text->length, c.line.size());
      EXPECT_EQ(line.text->head, c.line.substr(0, line_text::kept));
      EXPECT_EQ(line.text->digits_only, c.digits_only);
      if (!c.digits_only) return;
      EXPECT_EQ(line.text->zeros_before_number(), c.zeros);
      EXPECT_EQ(line.text->number_digits(), c.digits);
    });
    EXPECT_EQ(lines, 3);
  }
}
}  // namespace
