#pragma once

#include <optional>
#include <string>

#include "analysis.h"

// A folder's report from the two files' bytes, without the minimum search (tests that need a
// minimum set one by hand, so that they do not depend on the search).
// std::nullopt: the file is missing.
inline folder_report report_of(const std::string& folder,
                               const std::optional<std::string>& output_txt,
                               const std::optional<std::string>& input_txt) {
  submission_files files;
  if (output_txt) files.output_txt = *output_txt;
  if (input_txt) files.input_txt = *input_txt;
  analysis_options options;
  options.minimum = false;
  return analyse(folder, files, options);
}

// A minimum as the search would report it.
inline minimum_report minimum_of(std::size_t products, std::size_t literals, bool proven) {
  minimum_report m;
  m.products = products;
  m.literals = literals;
  m.proven = proven;
  m.lower_bound = proven ? products : 1;
  return m;
}

// The bundled example's function: ones 0, 1, 5 and don't-care 7 of three variables (a is
// minterm bit 2), and covers of it.
constexpr const char* worked_function = "0\n1\n5\nx7\n";
constexpr const char* worked_cover = " a' b'   \n    b' c \n";     // a'b' + b'c: minimum
constexpr const char* not_prime_cover = " a' b' c'\n    b' c \n";  // a'b'c' loses c'
constexpr const char* wrong_cover = "       c \n";                 // covers zero 3, misses 0
