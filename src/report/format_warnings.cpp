#include "format_warnings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "text_reader.h"

namespace {

// At most this many warnings of one kind per file; the rest are counted.
constexpr std::size_t warnings_per_kind = 20;

// Collects warnings, keeping the first few of each kind and counting the others.
class warning_list {
 public:
  explicit warning_list(std::vector<std::string>& out) : out_(out) {}
  warning_list(const warning_list&) = delete;
  warning_list& operator=(const warning_list&) = delete;
  ~warning_list() {
    for (const auto& [kind, count] : counts_) {
      if (count > warnings_per_kind) {
        out_.push_back(kind + ": " + std::to_string(count - warnings_per_kind) +
                       " more lines like the above");
      }
    }
  }

  void add(const std::string& kind, std::string text) {
    if (++counts_[kind] <= warnings_per_kind) out_.push_back(std::move(text));
  }

 private:
  std::vector<std::string>& out_;
  std::map<std::string, std::size_t> counts_;
};

// A character as it can be shown in a message: printable ones as they are, others as \xNN.
std::string shown(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code >= 32 && code < 127) return std::string("'") + c + "'";
  static const char hex[] = "0123456789ABCDEF";
  return std::string("'\\x") + hex[code >> 4] + hex[code & 15] + "'";
}

std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127) {
      out += c;
    } else {
      const std::string s = shown(c);
      out += s.substr(1, s.size() - 2);
    }
  }
  return "'" + out + "'";
}

// The text as the checker reads it (text-mode rules applied), and whether a Ctrl-Z cut it.
struct decoded_file {
  std::string text;
  bool cut_by_ctrl_z = false;
};

decoded_file decode(std::string_view raw) {
  text_reader reader(raw);
  decoded_file file;
  file.text.reserve(raw.size());
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    file.text += ready;
    reader.skip(ready.size());
  }
  file.cut_by_ctrl_z = reader.saw_ctrl_z();
  return file;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Warnings every text file can earn: empty, cut by Ctrl-Z, no final line feed.
void warn_about_text(const std::string& name, bool present, std::string_view raw,
                     const decoded_file& file, std::vector<std::string>& warnings) {
  if (!present) return;
  if (raw.empty()) {
    warnings.push_back(name + ": the file is empty");
    return;
  }
  // The line that the text ends in (the one after the last line feed, if any).
  const auto last_line = std::to_string(1 + std::count(file.text.begin(), file.text.end(), '\n'));
  if (file.cut_by_ctrl_z) {
    warnings.push_back(name + " line " + last_line +
                       ": a Ctrl-Z byte ends the file here; nothing after it is read");
  }
  if (!file.text.empty() && file.text.back() != '\n') {
    warnings.push_back(name + " line " + last_line + ": the last line has no line feed");
  }
}

std::string where(std::size_t line) { return "output.txt line " + std::to_string(line); }

std::string variable_name(unsigned k) {
  return "variable " + std::to_string(k + 1) + " (" + static_cast<char>('a' + k) + ")";
}

void warn_about_groups(std::size_t line_number, std::string_view line, unsigned n,
                       std::vector<char>& letters, warning_list& list) {
  for (unsigned k = 0; k < n && 3 * k < line.size(); ++k) {
    // Messages are built only for a fault: a clean file has a million groups.
    const auto at = [&] { return where(line_number) + ", " + variable_name(k) + ": "; };
    const char separator = line[3 * k];
    const char letter = 3 * k + 1 < line.size() ? line[3 * k + 1] : ' ';
    const char mark = 3 * k + 2 < line.size() ? line[3 * k + 2] : ' ';
    if (separator != ' ') {
      list.add("separator",
               at() + "the separator " + shown(separator) + " is not a blank (it is ignored)");
    }
    if (letter >= 'a' && letter <= 'z') {
      if (mark != '\'' && mark != ' ') {
        list.add("mark", at() + shown(mark) +
                             " after the letter is neither an apostrophe nor a blank "
                             "(the variable is read as plain)");
      }
      if (letters[k] == 0) {
        letters[k] = letter;
      } else if (letters[k] != letter) {
        list.add("letter", at() + "the letter " + shown(letter) + " is not this variable's " +
                               shown(letters[k]) + " (letters are not looked at)");
      }
    } else if (letter == ' ') {
      if (mark == '\'') {
        list.add("apostrophe", at() +
                                   "an apostrophe after a blank (the variable is absent, the "
                                   "apostrophe is ignored)");
      } else if (mark != ' ') {
        list.add("after blank", at() + shown(mark) + " after a blank is ignored");
      }
    } else {
      list.add("not a letter", at() + shown(letter) +
                                   " is neither a lower-case letter nor a blank "
                                   "(the variable is read as complemented)");
    }
  }
}

}  // namespace

void warn_about_implicant_file(bool present, std::string_view raw, std::uint64_t variables,
                               std::vector<std::string>& warnings) {
  if (!present) {
    warnings.push_back(
        "output.txt: the file is missing (read as empty: no variables, no products)");
    return;
  }
  const decoded_file file = decode(raw);
  warn_about_text("output.txt", present, raw, file, warnings);
  const std::vector<std::string_view> lines = lines_of(file.text);
  if (lines.empty()) return;
  if (variables == 0) {
    warnings.push_back(where(1) + ": " + std::to_string(lines[0].size()) +
                       " characters make no variable (each takes three), so every character "
                       "is read as a product of its own");
    return;
  }
  if (variables > 16) {
    warnings.push_back(where(1) + ": " + std::to_string(lines[0].size()) + " characters make " +
                       std::to_string(variables) +
                       " variables; at most 16 can be checked, so nothing is");
    return;
  }
  const auto n = static_cast<unsigned>(variables);
  warning_list list(warnings);
  std::vector<char> letters(n, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.find('\r') != std::string_view::npos) {
      list.add("carriage return", where(i + 1) +
                                      ": a carriage return without a line feed is read as an "
                                      "ordinary character");
    }
    if (line.size() != 3 * n) {
      list.add("length", where(i + 1) + ": " + std::to_string(line.size()) +
                             " characters instead of " + std::to_string(3 * n) +
                             " (3 per variable); products are read " + std::to_string(3 * n + 1) +
                             " characters at a time, so every later product is read shifted");
    }
    warn_about_groups(i + 1, line, n, letters, list);
  }
  for (unsigned k = 0; k < n; ++k) {
    for (unsigned j = k + 1; j < n; ++j) {
      if (letters[k] != 0 && letters[k] == letters[j]) {
        list.add("same letter", "output.txt: " + variable_name(k) + " and " + variable_name(j) +
                                    " both use the letter " + shown(letters[k]));
      }
    }
  }
}

void warn_about_function_file(const std::string& name, bool missing, std::string_view raw,
                              std::vector<std::string>& warnings) {
  if (missing) {
    warnings.push_back(name + ": the file is missing (read as empty: every minterm is a zero)");
    return;
  }
  warn_about_text(name, true, raw, decode(raw), warnings);
}

void warn_about_minterm_lines(const std::string& name, const std::vector<minterm_line_seen>& lines,
                              std::uint32_t table_size, std::vector<std::string>& warnings) {
  warning_list list(warnings);
  struct listed {
    std::size_t as_one = 0, as_dont_care = 0;  // first line, 0 when not listed so
    bool both_reported = false;
  };
  std::map<std::uint16_t, listed> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const minterm_line_seen& line = lines[i];
    const std::string at = name + " line " + std::to_string(i + 1) + ": ";
    const std::string number = std::to_string(line.number);
    const std::string kind = line.dont_care ? "don't-care" : "one";

    bool digits_only = true;
    for (const char c : line.text) digits_only = digits_only && c >= '0' && c <= '9';
    if (line.text.empty()) {
      list.add("empty", at + (line.dont_care ? "the marker x alone is read as don't-care 0"
                                             : "an empty line is read as minterm 0"));
    } else if (!digits_only) {
      list.add("not digits", at + shown(line.text) +
                                 " holds characters other than digits; they are folded into "
                                 "the number, read as " +
                                 number);
    } else {
      std::size_t significant = line.text.find_first_not_of('0');
      if (significant == std::string::npos) significant = line.text.size() - 1;
      if (significant > 0) {
        list.add("leading zeros",
                 at + "leading zeros in " + shown(line.text) + " (read as " + number + ")");
      }
      if (line.text.size() - significant > 5 ||
          (line.text.size() - significant == 5 && line.text.substr(significant) >= "65536")) {
        list.add("wrapped",
                 at + line.text.substr(significant) + " is 65,536 or more: it wraps to " + number);
      }
    }
    if (line.number >= table_size) {
      list.add("beyond", at + kind + " " + number + " lies beyond the table of " +
                             std::to_string(table_size) + " minterms" +
                             (line.dont_care ? " (ignored)" : ": no product can cover it"));
      continue;
    }
    listed& entry = seen[line.number];
    std::size_t& first = line.dont_care ? entry.as_dont_care : entry.as_one;
    if (first != 0) {
      list.add("repeated", at + number + " is listed again as a " + kind + " (first on line " +
                               std::to_string(first) + ")");
    } else {
      first = i + 1;
    }
    if (entry.as_one != 0 && entry.as_dont_care != 0 && !entry.both_reported) {
      entry.both_reported = true;
      list.add("both", at + number + " is listed both as a one (line " +
                           std::to_string(entry.as_one) + ") and as a don't-care (line " +
                           std::to_string(entry.as_dont_care) + "): it counts as a one");
    }
  }
}
