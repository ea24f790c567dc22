#include "intended_cover.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cover_check.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::string> intended_cover_text(text_reader file, std::size_t least_variables) {
  std::string text;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    if (text.size() + ready.size() > intended_cover_limit) return std::nullopt;
    text.append(ready);
    file.skip(ready.size());
  }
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
    variables = std::max(variables, (line.size() + 2) / 3);
    lines.push_back(std::move(line));
  }
  if (lines.empty() || variables > max_variables) return std::nullopt;
  std::string out;
  out.reserve(lines.size() * (3 * variables + 1));
  for (std::string& line : lines) {
    line.resize(3 * variables, ' ');
    out += line + '\n';
  }
  return out;
}
