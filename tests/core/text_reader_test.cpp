/*
 * Checks the text-mode rules of text_reader on memory and on files: CR LF becomes LF, a lone CR
 * stays, and Ctrl-Z ends the text. The rules must hold across the reader's chunks too, so many
 * texts are sized to put a critical byte at a boundary. Further tests cover the flags that record
 * what was met, the byte-wise and block-wise ways of reading, and the question whether the first
 * chunk is everything.
 */
#include "text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "measurement.h"

namespace {

// Everything a reader yields, taken byte by byte.
std::string read_all_into(text_reader& reader) {
  std::string bytes;
  // The byte is held in an int, so that 255 stays distinct from end_of_file; in a char the two
  // could look alike.
  for (int c = reader.get(); c != text_reader::end_of_file; c = reader.get()) {
    bytes += static_cast<char>(c);
  }
  return bytes;
}
// Takes the reader over for tests that need only the text; read_all_into leaves it with the
// caller, who can then ask for its flags.
std::string read_all(text_reader reader) { return read_all_into(reader); }

// Has to equal the reader's own chunk size, or the boundary cases below no longer hit a boundary.
constexpr std::size_t chunk = 64 * 1024;  // the reader's chunk size: boundaries are tested

struct Case {
  const char* name;
  std::string raw;
  std::string text;
};

// With chunk - 1 letters in front, the CR is the last byte of the first chunk. Whether it is
// dropped depends on the first byte of the second, so the reader must look ahead before it
// decides.
const Case kCases[] = {
    {"CrLfBecomesLf", "a\r\nb\r\n", "a\nb\n"},
    {"LoneCrStays", "a\rb", "a\rb"},
    {"CrAtEndStays", "a\r", "a\r"},
    {"CrBeforeCrLf", "\r\r\n", "\r\n"},
    {"CtrlZEndsTheFile",
     "ab\x1a"
     "cd\n",
     "ab"},
    {"CrBeforeCtrlZStays", "a\r\x1a\n", "a\r"},
    {"Byte255AndNulAreOrdinary", std::string("\xff\0\xff", 3), std::string("\xff\0\xff", 3)},
    {"Empty", "", ""},
    {"CrLfAcrossChunks", std::string(chunk - 1, 'a') + "\r\nb",
     std::string(chunk - 1, 'a') + "\nb"},
    {"LoneCrAtChunkEnd", std::string(chunk - 1, 'a') + "\rb", std::string(chunk - 1, 'a') + "\rb"},
    {"CrEndsExactChunk", std::string(chunk - 1, 'a') + "\r", std::string(chunk - 1, 'a') + "\r"},
    {"CtrlZInSecondChunk",
     std::string(chunk + 5, 'a') + "\x1a"
                                   "b",
     std::string(chunk + 5, 'a')},
};

TEST(TextReader, AppliesTextModeRulesToMemory) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_all(text_reader(std::string_view(c.raw))), c.text);
  }
}

TEST(TextReader, AppliesTextModeRulesToFiles) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(c.raw.data(), 1, c.raw.size(), file);
    // Needed between writing and reading the same stream, and it puts the reader at the first
    // byte.
    std::rewind(file);
    EXPECT_EQ(read_all(text_reader(file)), c.text);
  }
}

TEST(TextReader, TellsWhatTheRulesMet) {
  struct Flags {
    const char* name;
    std::string raw;
    bool ctrl_z, crlf, lone_cr;
  };
  // A CR LF after Ctrl-Z is not reported, because the text has ended by then.
  const Flags cases[] = {
      {"PlainLf", "a\nb\n", false, false, false},
      {"CrLf", "a\r\n", false, true, false},
      {"LoneCr", "a\rb", false, false, true},
      {"CrAtTheEnd", "a\r", false, false, true},
      {"CtrlZ", "a\x1a\r\n", true, false, false},
      {"CrLfAcrossChunks", std::string(chunk - 1, 'a') + "\r\n", false, true, false},
      {"LoneCrAtChunkEnd", std::string(chunk - 1, 'a') + "\rb", false, false, true},
  };
  for (const Flags& c : cases) {
    SCOPED_TRACE(c.name);
    text_reader reader{std::string_view(c.raw)};
    // The flags are asked for after the whole text is read, so a late CR or Ctrl-Z is included.
    read_all_into(reader);
    EXPECT_EQ(reader.saw_ctrl_z(), c.ctrl_z);
    EXPECT_EQ(reader.saw_crlf(), c.crlf);
    EXPECT_EQ(reader.saw_lone_cr(), c.lone_cr);
  }
}

TEST(TextReader, MissingFileReadsAsEmpty) {
  // The cast selects the FILE* constructor.
  text_reader reader(static_cast<std::FILE*>(nullptr));
  EXPECT_EQ(reader.peek(), text_reader::end_of_file);
  EXPECT_EQ(reader.get(), text_reader::end_of_file);
  EXPECT_TRUE(reader.buffered().empty());
}

TEST(TextReader, PeekDoesNotTakeAndTheEndIsSticky) {
  // Byte 0xFF must come out as 255 and not as -1. Ctrl-Z then ends the text, and asking again
  // keeps giving end_of_file.
  text_reader reader(std::string_view("\xff\x1a"));
  EXPECT_EQ(reader.peek(), 255);
  EXPECT_EQ(reader.peek(), 255);
  EXPECT_EQ(reader.get(), 255);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reader.peek(), text_reader::end_of_file);
    EXPECT_EQ(reader.get(), text_reader::end_of_file);
  }
}

TEST(TextReader, BufferedAndSkipAgreeWithGet) {
  // The first CR LF fills the last two bytes of the first chunk and the second pair opens the next
  // one.
  const std::string raw = std::string(chunk - 2, 'x') + "\r\n\r\ny\rz";
  text_reader reader{std::string_view(raw)};
  std::string seen;
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    seen += ready.substr(0, 3);
    // A view can hold fewer than three characters near the end of a chunk, so the step is limited
    // to what is there. The view is fetched anew after each skip, and an empty one means the end.
    reader.skip(std::min<std::size_t>(3, ready.size()));
  }
  EXPECT_EQ(seen, std::string(chunk - 2, 'x') + "\n\ny\rz");
}

TEST(TextReader, KnowsWhenTheFirstChunkIsTheWholeText) {
  struct WholeCase {
    const char* name;
    std::string text;
    bool whole;
  };
  // The raw size does not decide: EndsAtCtrlZ has more than 100000 bytes, but its text ends after
  // four characters.
  const WholeCase cases[] = {
      {"Empty", "", true},
      {"Small", " a  b \n a'   \n", true},
      {"SmallCrLf", " a \r\n", true},
      {"EndsAtCtrlZ", " a \n\x1a" + std::string(100000, 'x'), true},
      {"LongerThanAChunk", std::string(100000, 'x'), false},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.name);
    text_reader reader(c.text);
    const std::string_view first = reader.buffered();
    EXPECT_EQ(reader.nothing_beyond_buffer(), c.whole);
    if (c.whole) {
      // Both sides count characters after the rules are applied, so the five bytes of SmallCrLf
      // make four.
      EXPECT_EQ(first.size(), measure(text_reader(c.text)).characters);
    }
  }
}

}  // namespace
