#include "intended_cover.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// output.txt as a person reads it, written back well-formed.
TEST(IntendedCover, ReadLineByLine) {
  struct row {
    const char* text;
    std::size_t least_variables;
    std::optional<std::string> intended;
  };
  const std::string wide(3 * 17, 'a');
  const row rows[] = {
      {" a' b'   \n    b' c \n", 0, " a' b'   \n    b' c \n"},  // well-formed already
      {" a' b'\n    b' c", 0, " a' b'   \n    b' c \n"},        // trimmed, no final line feed
      {" A' B'   \r\n\r\n    B' C \r\n", 0, " a' b'   \n    b' c \n"},  // case, CR, blank line
      {" a\n", 3, " a       \n"},       // the function's variable count, when larger
      {"\n  \n", 0, std::nullopt},      // no product
      {wide.c_str(), 0, std::nullopt},  // more than 16 variables
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(intended_cover_text(text_reader(r.text), r.least_variables), r.intended);
  }
}

}  // namespace
