#include "message_words.h"

#include <algorithm>

#include "visible_text.h"

std::string shown(char c) { return shown(std::string_view(&c, 1)); }

std::string shown(std::string_view text) { return "'" + visible_bytes(text) + "'"; }

std::string counted(std::uint64_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::string places(const std::vector<std::uint64_t>& lines, std::uint64_t count) {
  std::string out = count == 1 ? "line " : "lines ";
  const std::size_t named = std::min(lines.size(), shown_lines);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) out += i + 1 == named && count == named ? " and " : ", ";
    out += std::to_string(lines[i]);
  }
  if (count > named) out += " and " + std::to_string(count - named) + " more";
  return out;
}
