#include "karnaugh_map.h"

#include <algorithm>

#include "map_labels.h"
#include "minterm_text.h"

namespace {

std::string pad(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// One cell, three characters wide (escapes aside): a failing cell carries a '!'.
std::string cell_text(cell_kind kind, bool colour) {
  switch (kind) {
    case cell_kind::zero:
      return "  0";
    case cell_kind::one:
      return "  1";
    case cell_kind::dont_care:
      return "  x";
    case cell_kind::covered_zero:
      return colour ? " \x1b[1;31m0!\x1b[0m" : " 0!";
    case cell_kind::uncovered_one:
      return colour ? " \x1b[1;31m1!\x1b[0m" : " 1!";
  }
  return "  ?";
}

// A map over `count` variables starting at variable `first` (count <= 4); `prefix` is the
// value of the variables before them, whose minterm bits lie above.
std::vector<std::string> one_map(unsigned first, unsigned count, std::uint32_t prefix,
                                 const std::vector<cell_kind>& cells, bool colour) {
  const unsigned row_vars = count / 2;
  const unsigned column_vars = count - row_vars;
  const std::string corner =
      letters(first, row_vars) + "\\" + letters(first + row_vars, column_vars);
  const std::size_t label = std::max<std::size_t>(corner.size(), row_vars + 1);
  std::vector<std::string> lines;
  std::string head = pad(corner, label);
  for (std::uint32_t c = 0; c < (1u << column_vars); ++c) {
    head += " " + pad(minterm_text(gray(c), column_vars), 3);
  }
  lines.push_back(head);
  for (std::uint32_t r = 0; r < (1u << row_vars); ++r) {
    std::string line = pad(minterm_text(gray(r), row_vars), label);
    for (std::uint32_t c = 0; c < (1u << column_vars); ++c) {
      const std::uint32_t m = (prefix << count) | (gray(r) << column_vars) | gray(c);
      line += " " + cell_text(cells[m], colour);
    }
    lines.push_back(line);
  }
  return lines;
}

// Visible width: ANSI escapes take no room.
std::size_t width_of(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b') {
      while (i < text.size() && text[i] != 'm') ++i;
    } else {
      ++width;
    }
  }
  return width;
}

}  // namespace

std::vector<std::string> karnaugh_map(unsigned variables, const std::vector<cell_kind>& cells,
                                      bool colour) {
  if (variables <= 4) return one_map(0, variables, 0, cells, colour);
  const unsigned outer = variables - 4;
  std::vector<std::vector<std::string>> maps;
  for (std::uint32_t i = 0; i < (1u << outer); ++i) {
    std::vector<std::string> map = one_map(outer, 4, gray(i), cells, colour);
    map.insert(map.begin(), letters(0, outer) + "=" + minterm_text(gray(i), outer));
    maps.push_back(std::move(map));
  }
  std::vector<std::string> lines(maps[0].size());
  for (const std::vector<std::string>& map : maps) {
    std::size_t width = 0;
    for (const std::string& line : map) width = std::max(width, width_of(line));
    for (std::size_t i = 0; i < map.size(); ++i) {
      if (&map != &maps[0]) lines[i] += "    ";
      lines[i] += map[i] + std::string(width - width_of(map[i]), ' ');
    }
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}
