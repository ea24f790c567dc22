#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "implicant_file.h"
#include "in_memory_run.h"
#include "measurement.h"

namespace {

using masks = std::vector<std::pair<int, int>>;  // (impl_pos, impl_abs) per implicant

masks implicants_of(const std::string& output_txt) {
  in_memory_run run(output_txt, "");
  const test& checker = *run.checker;
  masks result;
  for (std::size_t i = 0; i < checker.num_impl; ++i) {
    result.emplace_back(checker.impl_pos[i], checker.impl_abs[i]);
  }
  EXPECT_EQ(checker.impl_pos.size(), checker.num_impl);
  return result;
}

TEST(ImplicantReader, DecodesByPosition) {
  struct Case {
    const char* name;
    std::string file;
    masks expected;
  };
  const Case cases[] = {
      {"WorkedExample", " a  b'    d'\n", {{8, 2}}},
      {"AllAbsent", "            \n", {{0, 15}}},
      {"AllComplemented", " a' b' c' d'\n", {{0, 0}}},
      {"LetterNameDoesNotMatter", " p  q  r \n a  b  c \n", {{7, 0}, {7, 0}}},
      {"OtherCharactersReadAsComplemented", " A  7  -  a'\n", {{0, 0}}},
      {"LetterBeforeAnythingButApostrophe", " a- a-\n a- b\n", {{3, 0}, {3, 0}}},
      {"ByteAbove127IsNoLetter", "\xe1\xe1 \xff\xff'\n", {{0, 0}}},
      {"SeparatorIsIgnored", "xa'y z\n", {{0, 1}}},
      {"BlankBeforeApostropheIsAbsent", "  ' a \n", {{1, 2}}},
      {"EmptyLastLineAddsMinterm0", " a' b'   \n\n", {{0, 1}, {0, 0}}},
      {"CrLfSameAsLf", " a  b' c \r\n a'   c'\r\n", {{5, 0}, {0, 2}}},
      {"ShortLineShiftsLaterRecords", " a  b  c \n a  b  c\n a' b' c'\n", {{7, 0}, {7, 0}, {0, 0}}},
      {"LastLineWithoutLineFeedIsKept", " a  b \n a'   ", {{3, 0}, {0, 1}}},
      {"RecordCutByTheEnd", " a  b \n a", {{3, 0}, {2, 0}}},
      {"NoVariablesOneRecordPerCharacter", "\nab\n", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"Empty", "", {}},
      {"StopsAtCtrlZ", " a  b \n\x1a a  b \n", {{3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(implicants_of(c.file), c.expected);
  }
}

TEST(ImplicantReader, SixteenVariablesAcrossChunkBoundaries) {
  // 49-character records do not divide the reader's 64 KiB chunks: many records straddle them.
  const std::string plain = " a  b  c  d  e  f  g  h  i  j  k  l  m  n  o  p \n";
  const std::string mixed = " a'    c  d' e  f' g  h' i  j' k  l' m  n' o  p'\n";
  std::string file;
  for (int i = 0; i < 3000; ++i) file += i % 2 ? mixed : plain;
  const masks result = implicants_of(file);
  ASSERT_EQ(result.size(), 3000u);
  for (std::size_t i = 0; i < result.size(); ++i) {
    ASSERT_EQ(result[i], i % 2 ? std::make_pair(0x2AAA, 0x4000) : std::make_pair(0xFFFF, 0));
  }
}

TEST(ImplicantReader, TooManyVariablesDecodesNothing) {
  in_memory_run run(std::string(51, ' ') + "\n" + std::string(51, ' ') + "\n", "1\n");
  EXPECT_TRUE(run.checker->too_many_variables());
  EXPECT_EQ(run.checker->num_impl, 0u);
  EXPECT_EQ(run.checker->num_min, 0u);
}

TEST(ImplicantReader, ProgressLineComesSecond) {
  in_memory_run run("", "");
  EXPECT_EQ(run.console.str().substr(run.console.str().find('\n') + 1, 32),
            "Wczytuje implikanty............\n");
}

TEST(ImplicantReader, TablesAreSizedOnceBeforeDecoding) {
  // Room for every record is taken before decoding, from the file's size in bytes: the tables
  // never grow (growing would copy them), and the room is never more than the bytes allow.
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"LfLineEnds", " a  b \n a'   \n    b'\n"},
      {"CrLfLineEnds", " a  b \r\n a'   \r\n    b'\r\n"},
      {"NoVariablesCrLf", "\r\n\r\nab\r\n"},
      {"CtrlZEndsEarly", " a  b \n\x1a" + std::string(1000, ' ')},
      {"LastRecordCutShort", " a  b \n a"},
      {"NoLineFeedAtAll", " a  b  c' d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in_memory_run run(c.file, "");
    const test& checker = *run.checker;
    const std::uint64_t variables = num_of_var(text_reader(c.file));
    const std::uint64_t room = (c.file.size() + 3 * variables) / (3 * variables + 1);
    EXPECT_GE(checker.num_impl, 1u);
    EXPECT_GE(checker.impl_pos.capacity(), checker.num_impl);
    EXPECT_LE(checker.impl_pos.capacity(), room);
    EXPECT_LE(checker.impl_abs.capacity(), room);
  }
}
}  // namespace
