#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cause_list.h"
#include "file_bytes.h"
#include "function_file.h"

// Warnings about a file's form that a student would not see otherwise: the checker decodes
// malformed text by position and never complains. Each warning names its file and line, and
// gives its cause once: a cause met on many lines is one warning with a count and the first
// places. Well-formed files give none: both present and not empty, LF or CR LF line ends with a
// final line feed, no Ctrl-Z; implicant lines of exactly 3n characters in groups " v ", " v'" or
// "   " with one letter per variable; minterm lines of an optional x and a decimal number
// without leading zeros, below 2^n, each listed once.

// Warnings about "output.txt" given its bytes and the variable count measured from it.
void warn_about_implicant_file(bool present, const file_bytes& file, std::uint64_t variables,
                               std::vector<std::string>& warnings);

// Warnings about the function file as a whole: missing, empty, Ctrl-Z.
void warn_about_function_file(const std::string& name, bool missing, const file_bytes& file,
                              std::vector<std::string>& warnings);

// Warnings about the lines of the function file, for a table of `table_size` minterms, given
// one line after the other as the decoder reads them (with their text).
class minterm_line_warnings {
 public:
  minterm_line_warnings(std::string name, std::uint32_t table_size,
                        std::vector<std::string>& warnings);
  minterm_line_warnings(const minterm_line_warnings&) = delete;
  minterm_line_warnings& operator=(const minterm_line_warnings&) = delete;
  ~minterm_line_warnings();  // the warnings are given out here
  void add(const minterm_line& line);

 private:
  std::string name_;
  std::uint32_t table_size_;
  cause_list list_;
  std::size_t ones_beyond_ = 0, dont_cares_beyond_ = 0;
  std::string first_beyond_;  // the first number beyond the table
  std::size_t line_number_ = 0;
  // Per minterm, whether it was listed as a one and as a don't-care, and the first line that
  // listed it (0: none yet) in 32 bits; a line past that range is kept in `far_lines_`. The
  // first line of the kind that came second is kept apart, in `second_kind_lines_`: seldom
  // needed, where a second table of lines would be as much memory to fault in again.
  static constexpr std::uint32_t far_line = UINT32_MAX;
  std::vector<bool> as_one_, as_dont_care_;
  std::vector<std::uint32_t> first_line_;
  std::map<std::uint32_t, std::size_t> far_lines_;
  std::map<std::uint32_t, std::pair<bool, std::size_t>> second_kind_lines_;  // (don't-care?, line)
  // The first line that lists `minterm` as a don't-care or a one (0: none).
  std::size_t first_line(bool dont_care, std::uint32_t minterm) const;
};
