#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Warnings about a file's form that a student would not see otherwise: the checker decodes
// malformed text by position and never complains. Each warning names its file and line.
// Well-formed files give none: both present and not empty, LF or CR LF line ends with a final
// line feed, no Ctrl-Z; implicant lines of exactly 3n characters in groups " v ", " v'" or
// "   " with one letter per variable; minterm lines of an optional x and a decimal number
// without leading zeros, below 2^n, each listed once.

// One line of the function file as the decoder read it.
struct minterm_line_seen {
  std::uint16_t number = 0;
  bool dont_care = false;
  bool ended_by_line_feed = true;
  std::string text;  // after the marker, without the line feed
};

// Warnings about "output.txt" given its raw bytes and the variable count measured from it.
void warn_about_implicant_file(bool present, std::string_view raw, std::uint64_t variables,
                               std::vector<std::string>& warnings);

// Warnings about the function file as a whole: missing, empty, Ctrl-Z.
void warn_about_function_file(const std::string& name, bool missing, std::string_view raw,
                              std::vector<std::string>& warnings);

// Warnings about the lines of the function file, for a table of `table_size` minterms.
void warn_about_minterm_lines(const std::string& name, const std::vector<minterm_line_seen>& lines,
                              std::uint32_t table_size, std::vector<std::string>& warnings);
