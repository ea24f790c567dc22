/*
 * Checks that one pass over an implicant file yields both its records and its line feed count, and
 * which character codes count as lower-case letters. The pass is compared with two separate
 * readings of the same text, one counting lines and one measuring characters.
 */
#include "implicant_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "measurement.h"
#include "text_reader.h"

namespace {

TEST(ImplicantReader, CountsLineFeedsInTheSamePass) {
  // The count must equal a separate count of the whole file, whichever way the records fall
  // over the reader's chunks and whatever the text-mode rules drop.
  const std::string record16 = " a  b' c  d' e  f' g  h' i  j' k  l' m  n' o  p'\n";
  // A chunk of 65536 bytes holds 1337 records of 49 characters and 23 characters of the next, so
  // the first boundary falls inside a record.
  std::string crossing;  // 49-character records straddle the 64 KiB chunks
  for (int i = 0; i < 3000; ++i) crossing += record16;
  struct Case {
    const char* name;
    std::string file;
    unsigned variables;
    std::uint64_t line_feeds;
  };
  const Case cases[] = {
      {"Empty", "", 0, 0},
      {"NoVariables", "\nab\n\n", 0, 3},
      {"LastLineWithoutLineFeed", " a  b \n a'   ", 2, 1},
      {"ShortLinesShiftRecords", " a \n\n\n\n a \n", 1, 5},
      {"CrLfCountsOnce", " a  b' c \r\n a'   c'\r\n", 3, 2},
      {"LoneCrIsNoLineEnd", " a \r a \r\n", 1, 1},
      {"StopsAtCtrlZ", " a  b \n\x1a a  b \n\n", 2, 1},
      {"RecordsAcrossChunks", crossing, 16, 3000},
      {"CrLfAcrossChunks", std::string(70000, '\r') + "\r\n\r\n", 0, 2},
      {"ManyChunksOfLineFeeds", std::string(200000, '\n'), 5, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t records = 0;
    const std::uint64_t line_feeds = read_implicant_file(
        text_reader(c.file), c.variables, [&](const implicant_record&) { ++records; });
    EXPECT_EQ(line_feeds, c.line_feeds);
    EXPECT_EQ(line_feeds, num_of_lines(text_reader(c.file)));
    const file_size size = measure(text_reader(c.file));
    // Records have a fixed width of 3n + 1 characters, wherever the line feeds fall, and a partial
    // last one counts, so this is a division rounded up. ShortLinesShiftRecords has 11 characters
    // and n = 1: (11 + 3) / 4 = 3 records.
    EXPECT_EQ(records, (size.characters + 3 * c.variables) / (3 * c.variables + 1));
  }
}

// The backquote and the brace are the direct neighbours of a and z. 'a' + 128 would pass if the
// code were cut to seven bits, and -1 must be accepted as an argument too.
TEST(IsLletter, OnlyLowerCaseAsciiLetters) {
  struct Case {
    int c;
    bool letter;
  };
  const Case cases[] = {
      {'a', true},        {'z', true},  {'m', true}, {'`', false}, {'{', false},
      {'A', false},       {'Z', false}, {0, false},  {127, false}, {128, false},
      {'a' + 128, false}, {255, false}, {-1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_lletter(c.c), c.letter) << c.c;
}
}  // namespace
