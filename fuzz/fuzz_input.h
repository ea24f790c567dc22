#pragma once

#include <string_view>

// The two files of a fuzz input: "output.txt" first, then the bytes "\0INPUT\0", then
// "input.txt". Without the separator, everything is "output.txt" and "input.txt" is empty. The
// checker's and the report's targets read their inputs alike, so that their corpora can be
// exchanged.
struct fuzz_files {
  std::string_view output_txt;
  std::string_view input_txt;
};

inline fuzz_files split_input(std::string_view bytes) {
  constexpr std::string_view separator("\0INPUT\0", 7);
  const std::size_t split = bytes.find(separator);
  if (split == std::string_view::npos) return {bytes, std::string_view()};
  return {bytes.substr(0, split), bytes.substr(split + separator.size())};
}
