#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "text_reader.h"

// Measuring the two input files: the variable count, which sizes the minterm tables, and the
// line counts shown on the console.

// Minterm numbers and implicant masks are 16 bits wide.
constexpr unsigned max_variables = 16;

// 2^k for k < 32 (callers pass a variable count, at most max_variables).
std::uint32_t power2(std::uint32_t k);

// The variable count n of an implicant file: the characters before its first line feed (or
// before its end, if it has none) divided by 3, the remainder dropped. A missing or empty file
// gives 0. The count is not capped: callers compare it with max_variables.
std::uint64_t num_of_var(text_reader file);

// The variable count as far as `start`, the first bytes of an implicant file, settles it: the
// count when they hold the first line feed; a count above max_variables (not the exact one: it
// only says that there are too many) when they hold 3 * (max_variables + 1) characters or more
// without one; nothing otherwise (the first line may go on past them). A reader's first buffered
// bytes are looked at this way before the same reader decodes the file.
std::optional<std::uint64_t> num_of_var_in_start(std::string_view start);

// The line feeds in `text`.
std::uint64_t count_line_feeds(std::string_view text);

// The number of line feeds in a file; 0 for a missing file. Not a count of lines: a last line
// without a line feed is not counted, and every empty line is.
std::uint64_t num_of_lines(text_reader file);

// The line count of the function file, shown on the console beside the implicant file's.
inline std::uint64_t num_of_lines_in(text_reader input_file) {
  return num_of_lines(std::move(input_file));
}

// The line feeds and all characters of a file, in one pass.
struct file_size {
  std::uint64_t line_feeds = 0;
  std::uint64_t characters = 0;
};
file_size measure(text_reader file);
