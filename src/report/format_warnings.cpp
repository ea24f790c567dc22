#include "format_warnings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "text_reader.h"

namespace {

// At most this many warnings of one kind per file; the rest are counted.
constexpr std::size_t warnings_per_kind = 20;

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

// What a walk over a text's lines found about the text as a whole.
struct text_shape {
  std::uint64_t lines = 0;  // lines seen, the last one included even without a line feed
  bool ends_with_line_feed = false;
  bool cut_by_ctrl_z = false;
};

// A line that needs no look: never one (see for_each_line).
struct no_clean_lines {
  static constexpr std::size_t size = 0;
  bool operator()(const char*) const { return false; }
};

// A line as for_each_line shows it: its characters, or of a line that crosses the reader's
// chunks its first line_start_kept at least (all that the checks of a line look at: a line may
// be the whole of a file of hundreds of megabytes), with its size and whether it holds a
// carriage return.
constexpr std::size_t line_start_kept = 64;
struct text_line {
  std::string_view start;
  std::uint64_t size = 0;
  bool has_carriage_return = false;
};

// Calls visit(line, number) for every line of the text as the checker reads it (text-mode rules
// applied), without its line feed, numbered from 1; a last line without a line feed comes too.
// A line of clean.size characters (not 0) that clean(first character) passes, with its line feed
// right after, is counted without a visit: clean must pass only lines that hold no line feed and
// would earn no warning.
template <class Visit, class Clean = no_clean_lines>
text_shape for_each_line(const file_bytes& file, Visit&& visit, const Clean& clean = Clean{}) {
  text_reader reader = file.reader();
  text_shape shape;
  // A line that crosses the reader's chunks: its start, size and carriage returns so far.
  std::string carried;
  text_line crossing;
  const auto carry = [&](std::string_view part) {
    if (carried.size() < line_start_kept) carried.append(part.substr(0, line_start_kept));
    crossing.size += part.size();
    crossing.has_carriage_return =
        crossing.has_carriage_return || part.find('\r') != std::string_view::npos;
  };
  const auto visit_crossing = [&] {
    crossing.start = carried;
    visit(crossing, ++shape.lines);
    carried.clear();
    crossing = {};
  };
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    reader.skip(ready.size());
    for (;;) {
      if (clean.size != 0 && crossing.size == 0) {
        while (ready.size() > clean.size && ready[clean.size] == '\n' && clean(ready.data())) {
          ++shape.lines;
          ready.remove_prefix(clean.size + 1);
          shape.ends_with_line_feed = true;
        }
      }
      const std::size_t end = ready.find('\n');
      if (end == std::string_view::npos) break;
      if (crossing.size == 0) {
        const std::string_view line = ready.substr(0, end);
        visit(text_line{line, line.size(), line.find('\r') != std::string_view::npos},
              ++shape.lines);
      } else {
        carry(ready.substr(0, end));
        visit_crossing();
      }
      ready.remove_prefix(end + 1);
      shape.ends_with_line_feed = true;
    }
    if (!ready.empty()) {
      carry(ready);
      shape.ends_with_line_feed = false;
    }
  }
  if (crossing.size != 0) visit_crossing();
  shape.cut_by_ctrl_z = reader.saw_ctrl_z();
  return shape;
}

// The shape alone, as for_each_line finds it: the line feeds counted a chunk at a time.
text_shape shape_of(const file_bytes& file) {
  text_reader reader = file.reader();
  text_shape shape;
  bool text_after_last_line_feed = false;
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    reader.skip(ready.size());
    shape.lines += static_cast<std::uint64_t>(std::count(ready.begin(), ready.end(), '\n'));
    shape.ends_with_line_feed = ready.back() == '\n';
    text_after_last_line_feed = !shape.ends_with_line_feed;
  }
  if (text_after_last_line_feed) ++shape.lines;
  shape.cut_by_ctrl_z = reader.saw_ctrl_z();
  return shape;
}

// Warnings every text file can earn: empty, cut by Ctrl-Z, no final line feed.
void warn_about_text(const std::string& name, const file_bytes& file, const text_shape& shape,
                     std::vector<std::string>& warnings) {
  if (file.empty()) {
    warnings.push_back(name + ": the file is empty");
    return;
  }
  // The line that the text ends in (the one after the last line feed, if any).
  const auto last_line = std::to_string(shape.lines + (shape.ends_with_line_feed ? 1 : 0));
  if (shape.cut_by_ctrl_z) {
    warnings.push_back(name + " line " + last_line +
                       ": a Ctrl-Z byte ends the file here; nothing after it is read");
  }
  if (shape.lines > 0 && !shape.ends_with_line_feed) {
    warnings.push_back(name + " line " + last_line + ": the last line has no line feed");
  }
}

std::string where(std::uint64_t line) { return "output.txt line " + std::to_string(line); }

std::string variable_name(unsigned k) {
  return "variable " + std::to_string(k + 1) + " (" + static_cast<char>('a' + k) + ")";
}

// The well-formed lines of output.txt for the letters seen so far: per variable a group " v ",
// " v'" (v its letter) or three blanks, 3n characters in all. Such a line earns no warning, so
// the lines of a clean file are checked by a few comparisons each rather than character by
// character. A column whose letter is not known yet takes only blanks here: the line that first
// shows its letter goes the long way, which records it.
class clean_implicant_lines {
 public:
  explicit clean_implicant_lines(unsigned n) : size(3 * std::size_t{n}) { learn({}); }

  // Takes the letters known so far (0: none yet), one per variable.
  void learn(const std::vector<char>& letters) {
    for (std::size_t k = 0; 3 * k < size; ++k) {
      const char letter = k < letters.size() && letters[k] != 0 ? letters[k] : ' ';
      first_choice_[3 * k] = ' ';
      first_choice_[3 * k + 1] = letter;
      first_choice_[3 * k + 2] = '\'';
    }
  }

  // Each character is a blank or its place's other choice (branch-free, so that the compiler can
  // take many at once), and no apostrophe follows a blank in a letter's place.
  bool operator()(const char* line) const {
    unsigned wrong = 0;
    for (std::size_t i = 0; i < size; ++i) {
      wrong |= static_cast<unsigned>(line[i] != first_choice_[i]) &
               static_cast<unsigned>(line[i] != ' ');
    }
    for (std::size_t i = 1; i < size; i += 3) {
      wrong |= static_cast<unsigned>(line[i] == ' ') & static_cast<unsigned>(line[i + 1] == '\'');
    }
    return wrong == 0;
  }

  const std::size_t size;

 private:
  char first_choice_[48] = {};  // or else a blank
};

void warn_about_groups(std::uint64_t line_number, std::string_view line, unsigned n,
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

warning_list::~warning_list() {
  for (const auto& [kind, count] : counts_) {
    if (count > warnings_per_kind) {
      out_.push_back(kind + ": " + std::to_string(count - warnings_per_kind) +
                     " more lines like the above");
    }
  }
}

void warning_list::add(const std::string& kind, std::string text) {
  if (++counts_[kind] <= warnings_per_kind) out_.push_back(std::move(text));
}

void warn_about_implicant_file(bool present, const file_bytes& file, std::uint64_t variables,
                               std::vector<std::string>& warnings) {
  if (!present) {
    warnings.push_back(
        "output.txt: the file is missing (read as empty: no variables, no products)");
    return;
  }
  const bool checked = variables >= 1 && variables <= 16;
  const auto n = checked ? static_cast<unsigned>(variables) : 0;
  std::vector<std::string> line_warnings;
  std::uint64_t first_line_size = 0;
  std::vector<char> letters(n, 0);
  text_shape shape;
  clean_implicant_lines clean(n);
  {
    warning_list list(line_warnings);
    const auto visit = [&](const text_line& line, std::uint64_t number) {
      if (number == 1) first_line_size = line.size;
      if (!checked) return;
      if (line.has_carriage_return) {
        list.add("carriage return", where(number) +
                                        ": a carriage return without a line feed is read as an "
                                        "ordinary character");
      }
      if (line.size != 3 * n) {
        list.add("length", where(number) + ": " + std::to_string(line.size) +
                               " characters instead of " + std::to_string(3 * n) +
                               " (3 per variable); products are read " + std::to_string(3 * n + 1) +
                               " characters at a time, so every later product is read shifted");
      }
      warn_about_groups(number, line.start, n, letters, list);
      clean.learn(letters);
    };
    // n = 0 is not checked: a line of no characters is not what a clean line is.
    shape = checked ? for_each_line(file, visit, clean) : for_each_line(file, visit);
    for (unsigned k = 0; k < n; ++k) {
      for (unsigned j = k + 1; j < n; ++j) {
        if (letters[k] != 0 && letters[k] == letters[j]) {
          list.add("same letter", "output.txt: " + variable_name(k) + " and " + variable_name(j) +
                                      " both use the letter " + shown(letters[k]));
        }
      }
    }
  }
  warn_about_text("output.txt", file, shape, warnings);
  if (shape.lines > 0 && variables == 0) {
    warnings.push_back(where(1) + ": " + std::to_string(first_line_size) +
                       " characters make no variable (each takes three), so every character "
                       "is read as a product of its own");
  } else if (variables > 16) {
    warnings.push_back(where(1) + ": " + std::to_string(first_line_size) + " characters make " +
                       std::to_string(variables) +
                       " variables; at most 16 can be checked, so nothing is");
  }
  warnings.insert(warnings.end(), line_warnings.begin(), line_warnings.end());
}

void warn_about_function_file(const std::string& name, bool missing, const file_bytes& file,
                              std::vector<std::string>& warnings) {
  if (missing) {
    warnings.push_back(name + ": the file is missing (read as empty: every minterm is a zero)");
    return;
  }
  warn_about_text(name, file, shape_of(file), warnings);
}

minterm_line_warnings::minterm_line_warnings(std::string name, std::uint32_t table_size,
                                             std::vector<std::string>& warnings)
    : name_(std::move(name)),
      table_size_(table_size),
      list_(warnings),
      as_one_(table_size),
      as_dont_care_(table_size),
      first_line_(table_size) {}

void minterm_line_warnings::add(const minterm_line& line) {
  const std::size_t line_number = ++line_number_;
  // Messages are built only for a fault: a clean file has tens of thousands of lines.
  const auto at = [&] { return name_ + " line " + std::to_string(line_number) + ": "; };
  const auto number = [&] { return std::to_string(line.number); };
  const std::string_view text = line.text;

  bool digits_only = true;
  for (const char c : text) digits_only = digits_only && c >= '0' && c <= '9';
  if (text.empty()) {
    list_.add("empty", at() + (line.dont_care ? "the marker x alone is read as don't-care 0"
                                              : "an empty line is read as minterm 0"));
  } else if (!digits_only) {
    list_.add("not digits", at() + shown(text) +
                                " holds characters other than digits; they are folded into "
                                "the number, read as " +
                                number());
  } else {
    std::size_t significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos) significant = text.size() - 1;
    if (significant > 0) {
      list_.add("leading zeros",
                at() + "leading zeros in " + shown(text) + " (read as " + number() + ")");
    }
    const std::string_view digits = text.substr(significant);
    if (digits.size() > 5 || (digits.size() == 5 && digits >= "65536")) {
      list_.add("wrapped",
                at() + std::string(digits) + " is 65,536 or more: it wraps to " + number());
    }
  }
  const std::string kind = line.dont_care ? "don't-care" : "one";
  if (line.number >= table_size_) {
    list_.add("beyond", at() + kind + " " + number() + " lies beyond the table of " +
                            std::to_string(table_size_) + " minterms" +
                            (line.dont_care ? " (ignored)" : ": no product can cover it"));
    return;
  }
  const std::uint32_t m = line.number;
  std::vector<bool>::reference seen = (line.dont_care ? as_dont_care_ : as_one_)[m];
  if (seen) {
    list_.add("repeated", at() + number() + " is listed again as a " + kind + " (first on line " +
                              std::to_string(first_line(line.dont_care, m)) + ")");
    return;
  }
  seen = true;
  if (first_line_[m] != 0) {  // listed before as the other kind
    second_kind_lines_[m] = {line.dont_care, line_number};
  } else if (line_number < far_line) {
    first_line_[m] = static_cast<std::uint32_t>(line_number);
  } else {
    first_line_[m] = far_line;
    far_lines_[m] = line_number;
  }
  const std::size_t as_one = first_line(false, m);
  const std::size_t as_dont_care = first_line(true, m);
  if (as_one != 0 && as_dont_care != 0) {
    list_.add("both", at() + number() + " is listed both as a one (line " + std::to_string(as_one) +
                          ") and as a don't-care (line " + std::to_string(as_dont_care) +
                          "): it counts as a one");
  }
}

std::size_t minterm_line_warnings::first_line(bool dont_care, std::uint32_t minterm) const {
  if (!(dont_care ? as_dont_care_ : as_one_)[minterm]) return 0;
  const auto second = second_kind_lines_.find(minterm);
  if (second != second_kind_lines_.end() && second->second.first == dont_care) {
    return second->second.second;
  }
  const std::uint32_t first = first_line_[minterm];
  return first != far_line ? first : far_lines_.at(minterm);
}
