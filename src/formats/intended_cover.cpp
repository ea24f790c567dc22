#include "intended_cover.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "cover_check.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// What a person sees: no byte order mark, curly apostrophes and primes (’ ‘ ′) as ', and a tab
// as blanks to the next multiple of 8, as a terminal or Notepad shows it.
std::string as_seen(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string out;
  out.reserve(text.size());
  std::size_t column = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::string_view rest = text.substr(at, 3);
    if (rest == "\xE2\x80\x99" || rest == "\xE2\x80\x98" || rest == "\xE2\x80\xB2") {
      out += '\'';
      ++column;
      at += 2;
    } else if (text[at] == '\t') {
      do {
        out += ' ';
      } while (++column % 8 != 0);
    } else {
      out += text[at];
      column = text[at] == '\n' ? 0 : column + 1;
    }
  }
  return out;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a line is written in groups of `width` characters per variable: 2 (letter, mark), 3
// (blank, letter, mark) or 4 (blank, letter, mark, blank), a letter or a blank, a ' or a blank;
// the last group may have lost its trailing blanks.
bool fits_width(const std::string& line, std::size_t width) {
  const std::size_t letter = width == 2 ? 0 : 1;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const std::size_t place = k % width;
    const char c = line[k];
    const bool fits = place == letter       ? is_letter(c) || c == ' '
                      : place == letter + 1 ? c == '\'' || c == ' '
                                            : c == ' ';
    if (!fits) return false;
  }
  return true;
}

// The line in groups of 3, from groups of `width`.
std::string in_threes(const std::string& line, std::size_t width) {
  const std::size_t letter = width == 2 ? 0 : 1;
  std::string out;
  for (std::size_t at = 0; at < line.size(); at += width) {
    const char v = at + letter < line.size() ? line[at + letter] : ' ';
    const char mark = at + letter + 1 < line.size() ? line[at + letter + 1] : ' ';
    out += ' ';
    out += v;
    out += mark;
  }
  return out;
}

}  // namespace

intended_reading read_intended_cover(text_reader file, std::size_t least_variables) {
  intended_reading reading;
  std::string text;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    if (text.size() + ready.size() > intended_cover_limit) return reading;
    text.append(ready);
    file.skip(ready.size());
  }
  reading.tabs = text.find('\t') != std::string::npos;
  text = as_seen(text);
  std::vector<std::string> lines;
  std::size_t variables = least_variables;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && is_blank(line.back())) line.pop_back();
    if (line.empty()) continue;
    for (char& c : line) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    lines.push_back(std::move(line));
  }
  // A consistent width of 2 or 4 characters per variable, where 3 does not fit every line.
  const auto every_line_fits = [&](std::size_t width) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return fits_width(line, width); });
  };
  if (!every_line_fits(3)) {
    for (const std::size_t width : {std::size_t{2}, std::size_t{4}}) {
      if (!every_line_fits(width)) continue;
      for (std::string& line : lines) line = in_threes(line, width);
      break;
    }
  }
  for (const std::string& line : lines) variables = std::max(variables, (line.size() + 2) / 3);
  if (lines.empty()) return reading;
  reading.variables = variables;
  if (variables > max_variables) return reading;
  std::string out;
  out.reserve(lines.size() * (3 * variables + 1));
  for (std::string& line : lines) {
    line.resize(3 * variables, ' ');
    out += line + '\n';
  }
  reading.text = std::move(out);
  return reading;
}

std::optional<std::string> intended_cover_text(text_reader file, std::size_t least_variables) {
  return read_intended_cover(std::move(file), least_variables).text;
}
