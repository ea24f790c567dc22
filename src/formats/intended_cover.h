#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "text_reader.h"

// output.txt as a person reads it, where the checker reads it by position: each line is one
// product, letters of either case stand for their variable, a byte order mark is skipped,
// curly apostrophes and primes are ', a tab is blanks to the next multiple of 8, a file written
// consistently with 2 or 4 characters per variable (where 3 does not fit) is read so, a line
// that lost its trailing blanks (an editor's trimming) gets them back, and blank lines are
// skipped. The variable count is the longest line's, trailing blanks aside, in groups of 3
// characters, or the function's when that is larger (trimming takes every trace of a last
// variable that no product uses). The result is the same cover written well-formed (3n
// characters and a line feed per product), which the checker's own reading then decodes.

// Files larger than this are not read again: a cover a person reads is a few lines long.
constexpr std::size_t intended_cover_limit = std::size_t{1} << 20;

// The reading of `file` (under the text-mode rules) over at least `least_variables`: the
// well-formed text, or none when no product is left, the variable count is not 1 to 16, or the
// file exceeds the limit; beside it what the report says about that reading.
struct intended_reading {
  std::optional<std::string> text;
  // The variables a person counts; more than 16 gives no text, and the report says that this
  // reading cannot tell (it never reads 16 and loses the rest).
  std::size_t variables = 0;
  bool tabs = false;  // a tab was read as blanks to the next multiple of 8
};
intended_reading read_intended_cover(text_reader file, std::size_t least_variables);

// The well-formed text alone.
std::optional<std::string> intended_cover_text(text_reader file, std::size_t least_variables);
