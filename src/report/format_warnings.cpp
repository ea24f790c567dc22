#include "format_warnings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cube.h"
#include "message_words.h"
#include "product_text.h"
#include "text_reader.h"

namespace {

// What a walk over a text's lines found about the text as a whole.
struct text_shape {
  std::uint64_t lines = 0;       // lines seen, the last one included even without a line feed
  std::uint64_t characters = 0;  // as read, line feeds included (for_each_line only)
  bool ends_with_line_feed = false;
  bool cut_by_ctrl_z = false;
};

// A line that needs no look: never one (see for_each_line).
struct no_clean_lines {
  static constexpr std::size_t size = 0;
  bool operator()(const char*) const { return false; }
};

// A line as for_each_line shows it: its characters, or of a line that crosses the reader's
// chunks its first line_start_kept (all that the checks of a line's groups look at: a line may
// be the whole of a file of hundreds of megabytes), with its size and where its first carriage
// return and tab stand, counted over the whole line.
constexpr std::size_t line_start_kept = 64;
constexpr std::uint64_t nowhere = ~std::uint64_t{0};
struct text_line {
  std::string_view start;
  std::uint64_t size = 0;
  std::uint64_t carriage_returns = 0;
  std::uint64_t first_carriage_return = nowhere;
  std::uint64_t first_tab = nowhere;
};

// Adds `part`, the next characters of a line, to what `line` knows of it.
void take_part(text_line& line, std::string_view part) {
  const std::size_t cr = part.find('\r');
  if (cr != std::string_view::npos) {
    if (line.first_carriage_return == nowhere) line.first_carriage_return = line.size + cr;
    line.carriage_returns += static_cast<std::uint64_t>(std::count(part.begin(), part.end(), '\r'));
  }
  const std::size_t tab = line.first_tab == nowhere ? part.find('\t') : std::string_view::npos;
  if (tab != std::string_view::npos) line.first_tab = line.size + tab;
  line.size += part.size();
}

// Calls visit(line, number) for every line of the text as the checker reads it (text-mode rules
// applied), without its line feed, numbered from 1; a last line without a line feed comes too.
// A line of clean.size characters (not 0) that clean(first character) passes, with its line feed
// right after, is counted without a visit: clean must pass only lines that hold no line feed and
// would earn no warning.
template <class Visit, class Clean = no_clean_lines>
text_shape for_each_line(const file_bytes& file, Visit&& visit, const Clean& clean = Clean{}) {
  text_reader reader = file.reader();
  text_shape shape;
  // A line that crosses the reader's chunks: its start and what is known of it so far.
  std::string carried;
  text_line crossing;
  bool crossing_open = false;
  const auto carry = [&](std::string_view part) {
    if (carried.size() < line_start_kept) {
      carried.append(part.substr(0, line_start_kept - carried.size()));
    }
    take_part(crossing, part);
    crossing_open = true;
  };
  const auto visit_crossing = [&] {
    crossing.start = carried;
    visit(crossing, ++shape.lines);
    shape.characters += crossing.size;
    carried.clear();
    crossing = {};
    crossing_open = false;
  };
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    reader.skip(ready.size());
    for (;;) {
      if (clean.size != 0 && !crossing_open) {
        while (ready.size() > clean.size && ready[clean.size] == '\n' && clean(ready.data())) {
          ++shape.lines;
          shape.characters += clean.size + 1;
          ready.remove_prefix(clean.size + 1);
          shape.ends_with_line_feed = true;
        }
      }
      const std::size_t end = ready.find('\n');
      if (end == std::string_view::npos) break;
      if (!crossing_open) {
        text_line line;
        take_part(line, ready.substr(0, end));
        line.start = ready.substr(0, end);
        visit(line, ++shape.lines);
        shape.characters += end + 1;
      } else {
        carry(ready.substr(0, end));
        visit_crossing();
        shape.characters += 1;
      }
      ready.remove_prefix(end + 1);
      shape.ends_with_line_feed = true;
    }
    if (!ready.empty()) {
      carry(ready);
      shape.ends_with_line_feed = false;
    }
  }
  if (crossing_open) visit_crossing();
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
  return "variable " + std::to_string(k + 1) + " (" + variable_letter(k) + ")";
}

// A group's place in a many-text: "line 2, variable 3 (c)".
std::string place(std::uint64_t line, unsigned k) {
  return "line " + std::to_string(line) + ", " + variable_name(k);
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

// The first `groups` groups of a line (those before a tab or a carriage return, whose
// misplacement would only be that character's doing).
void warn_about_groups(std::uint64_t line_number, std::string_view line, std::size_t groups,
                       std::vector<char>& letters, cause_list& list) {
  using texts = cause_list::first_case;
  for (unsigned k = 0; k < groups && 3 * k < line.size(); ++k) {
    // Messages are built only for a cause's first fault: a clean file has a million groups.
    const auto at = [&] { return where(line_number) + ", " + variable_name(k) + ": "; };
    const char separator = line[3 * k];
    const char letter = 3 * k + 1 < line.size() ? line[3 * k + 1] : ' ';
    const char mark = 3 * k + 2 < line.size() ? line[3 * k + 2] : ' ';
    if (separator != ' ') {
      list.add("separator", line_number, [&] {
        return texts{at() + "the separator " + shown(separator) + " is not a blank (it is ignored)",
                     "separators are not blanks (the first " + shown(separator) + ", " +
                         place(line_number, k) + "); they are ignored"};
      });
    }
    if (letter >= 'a' && letter <= 'z') {
      if (mark != '\'' && mark != ' ') {
        list.add("mark", line_number, [&] {
          return texts{at() + shown(mark) +
                           " after the letter is neither an apostrophe nor a blank (the variable "
                           "is read as plain)",
                       "characters after a letter are neither an apostrophe nor a blank (the "
                       "first " +
                           shown(mark) + ", " + place(line_number, k) +
                           "); those variables are read as plain"};
        });
      }
      if (letters[k] == 0) {
        letters[k] = letter;
      } else if (letters[k] != letter) {
        list.add("letter", line_number, [&] {
          return texts{at() + "the letter " + shown(letter) + " is not this variable's " +
                           shown(letters[k]) + " (letters are not looked at)",
                       "letters are not their variable's (the first " + shown(letter) + ", " +
                           place(line_number, k) + ", whose letter is " + shown(letters[k]) +
                           "); letters are not looked at"};
        });
      }
    } else if (letter == ' ') {
      if (mark == '\'') {
        list.add("apostrophe", line_number, [&] {
          return texts{at() +
                           "an apostrophe after a blank (the variable is absent, the apostrophe "
                           "is ignored)",
                       "apostrophes follow a blank (the first on " + place(line_number, k) +
                           "); those variables are absent, the apostrophes ignored"};
        });
      } else if (mark != ' ') {
        list.add("after blank", line_number, [&] {
          return texts{at() + shown(mark) + " after a blank is ignored",
                       "characters after a blank are ignored (the first " + shown(mark) + ", " +
                           place(line_number, k) + ")"};
        });
      }
    } else if (letter >= 'A' && letter <= 'Z') {
      list.add("upper case", line_number, [&] {
        return texts{at() + "the upper-case " + shown(letter) +
                         " is read as a complemented variable (only a lower-case letter stands "
                         "for the variable itself)",
                     "upper-case letters (the first " + shown(letter) + ", " +
                         place(line_number, k) +
                         ") are read as complemented variables; only a lower-case letter stands "
                         "for the variable itself"};
      });
    } else {
      list.add("not a letter", line_number, [&] {
        return texts{at() + shown(letter) +
                         " is neither a lower-case letter nor a blank (the variable is read as "
                         "complemented)",
                     "characters in a letter's place are neither a lower-case letter nor a blank "
                     "(the first " +
                         shown(letter) + ", " + place(line_number, k) +
                         "); those variables are read as complemented"};
      });
    }
  }
}

// Per letter that several variables use, "variable 1 (a) and variable 2 (b) both use the letter
// 'a'" or "variables 1 (a), 2 (b) and 3 (c) all use ...", joined by "; ".
std::string shared_letters(const std::vector<char>& letters) {
  std::string out;
  std::vector<bool> told(letters.size());
  for (std::size_t k = 0; k < letters.size(); ++k) {
    if (letters[k] == 0 || told[k]) continue;
    std::vector<unsigned> sharing;
    for (std::size_t j = k; j < letters.size(); ++j) {
      if (letters[j] == letters[k]) {
        sharing.push_back(static_cast<unsigned>(j));
        told[j] = true;
      }
    }
    if (sharing.size() < 2) continue;
    if (!out.empty()) out += "; ";
    if (sharing.size() == 2) {
      out += variable_name(sharing[0]) + " and " + variable_name(sharing[1]) + " both";
    } else {
      // "variables 1 (a), 2 (b), 3 (c) and 4 more"
      constexpr std::size_t named = 3;
      out += "variables ";
      for (std::size_t i = 0; i < sharing.size() && i < named; ++i) {
        if (i > 0) out += i + 1 == sharing.size() ? " and " : ", ";
        out += variable_name(sharing[i]).substr(std::string("variable ").size());
      }
      if (sharing.size() > named) out += " and " + std::to_string(sharing.size() - named) + " more";
      out += " all";
    }
    out += " use the letter " + shown(letters[k]);
  }
  return out;
}

}  // namespace

void warn_about_implicant_file(bool present, const file_bytes& file, std::uint64_t variables,
                               std::vector<std::string>& warnings) {
  using texts = cause_list::first_case;
  if (!present) {
    warnings.push_back(
        "output.txt: the file is missing (read as empty: no variables, no products)");
    return;
  }
  const bool checked = variables >= 1 && variables <= 16;
  const auto n = checked ? static_cast<unsigned>(variables) : 0;
  const std::size_t width = 3 * std::size_t{n};  // of a well-formed line
  const std::uint64_t record = width + 1;        // what a product is read from
  std::vector<std::string> line_warnings;
  std::uint64_t first_line_size = 0;
  std::vector<char> letters(n, 0);
  text_shape shape;
  clean_implicant_lines clean(n);
  {
    cause_list list("output.txt", line_warnings);
    // Lines of the wrong length; the words depend on what follows the first one.
    std::uint64_t first_wrong_line = 0;
    std::uint64_t first_wrong_size = 0;
    const auto wrong_length = [&](std::uint64_t number, std::uint64_t size) {
      if (first_wrong_line == 0) {
        first_wrong_line = number;
        first_wrong_size = size;
      }
      list.add("length", number, [] { return texts{}; });
    };
    // The first line of the wrong length by a tab's doing (it stands for blanks of unknown
    // count), and the first made too long by its carriage returns alone: their warnings tell it.
    std::uint64_t first_tab_line = 0, first_tab_long_line = 0, first_cr_long_line = 0;
    std::uint64_t first_tab_at = 0, first_tab_long_size = 0, first_cr_long_size = 0;
    const std::string tab_rule =
        " is read as one character, not as blanks up to the next column; write blanks: each "
        "variable takes exactly 3 characters";
    const auto tab_texts = [&] {
      const std::string at = std::to_string(first_tab_at + 1);
      // On the first line a tab also changes the variable count, which that line's width sets.
      const std::string count = first_tab_line != 1
                                    ? ""
                                    : "; the variable count, " + std::to_string(n) +
                                          ", comes from the " + std::to_string(first_line_size) +
                                          " characters of line 1, the tab counted as one";
      return texts{where(first_tab_line) + ": the tab at character " + at + tab_rule + count,
                   "lines hold a tab (the first at character " + at + " of line " +
                       std::to_string(first_tab_line) + "), which" + tab_rule + count};
    };
    // Whether every line of the wrong length (empty ones aside) looks cut after its last letter
    // or apostrophe, as an editor that trims trailing blanks leaves lines, and how many of them
    // were cut short of a plain last variable's blank (3k - 1 characters): those prove it.
    bool only_trimmed_lines = true;
    std::uint64_t cut_lines = 0;
    const auto note_wrong_length = [&](const text_line& line) {
      const std::uint64_t rest = line.size % 3;
      const bool whole = line.size <= line.start.size();
      const char last = whole ? line.start.back() : ' ';
      const bool letter = (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z');
      if (whole && rest == 2 && letter) {
        ++cut_lines;
      } else if (!whole || rest != 0 || last != '\'') {
        only_trimmed_lines = false;
      }
    };
    // The latest run of empty lines: at the end of the file they get words of their own.
    std::uint64_t empty_from = 0, empty_to = 0;
    const auto end_empty_run = [&] {
      for (std::uint64_t k = empty_from; k != 0 && k <= empty_to; ++k) wrong_length(k, 0);
      empty_from = empty_to = 0;
    };
    const auto visit = [&](const text_line& line, std::uint64_t number) {
      if (number == 1) first_line_size = line.size;
      if (!checked) return;
      if (line.size == 0) {
        if (empty_to == 0 || number != empty_to + 1) {
          end_empty_run();
          empty_from = number;
        }
        empty_to = number;
        return;
      }
      end_empty_run();
      std::size_t groups = n;
      if (line.first_carriage_return != nowhere) {
        groups = static_cast<std::size_t>(
            std::min<std::uint64_t>(groups, line.first_carriage_return / 3));
        list.add("carriage return", number, [&] {
          return texts{where(number) +
                           ": a carriage return without a line feed is read as an ordinary "
                           "character",
                       "lines hold a carriage return without a line feed, read as an ordinary "
                       "character"};
        });
      }
      const bool has_tab = line.first_tab != nowhere;
      if (has_tab) {
        groups = static_cast<std::size_t>(std::min<std::uint64_t>(groups, line.first_tab / 3));
        list.add("tab", number, [&] {
          first_tab_line = number;
          first_tab_at = line.first_tab;
          return tab_texts();
        });
      }
      if (line.size != width && has_tab) {
        only_trimmed_lines = false;
        if (first_tab_long_line == 0) {
          first_tab_long_line = number;
          first_tab_long_size = line.size;
        }
      } else if (line.size != width && line.size - line.carriage_returns == width) {
        only_trimmed_lines = false;
        if (first_cr_long_line == 0) {
          first_cr_long_line = number;
          first_cr_long_size = line.size;
        }
      } else if (line.size != width) {
        note_wrong_length(line);
        wrong_length(number, line.size);
      }
      warn_about_groups(number, line.start, groups, letters, list);
      clean.learn(letters);
    };
    // n = 0 is not checked: a line of no characters is not what a clean line is.
    shape = checked ? for_each_line(file, visit, clean) : for_each_line(file, visit);
    const bool ends_empty = empty_to != 0 && empty_to == shape.lines;
    if (!ends_empty) end_empty_run();
    const std::uint64_t last_full_line = ends_empty ? empty_from - 1 : shape.lines;

    // What a line of the wrong length does to the products: said for the first one.
    const std::string read_as =
        "products are read " + std::to_string(record) + " characters at a time, so ";
    const auto consequence = [&](std::uint64_t line, std::uint64_t size) -> std::string {
      if (line < last_full_line) return "every later product is read shifted";
      if (size < width) return "the variables missing at its end are read as complemented";
      // What stands past the first record of this last line: its rest and its line feed.
      const bool line_feed = line < shape.lines || shape.ends_with_line_feed;
      const std::uint64_t rest = size - record + (line_feed ? 1 : 0);
      if (rest == 0) return "its last character stands where the line feed belongs and is ignored";
      return "what follows the first " + std::to_string(record) + " characters is read as " +
             (rest <= record ? "one more product" : "more products");
    };
    const auto instead = [&](std::uint64_t size) {
      return std::to_string(size) + " characters instead of " + std::to_string(width);
    };
    if (first_wrong_line != 0) {
      // The likely cause, where the lines' shape gives it away.
      const std::string cause =
          only_trimmed_lines && cut_lines > 0
              ? ". Likely cause: an editor stripped the trailing blanks (each such line ends in a "
                "letter or an apostrophe, just where a well-formed line would go on in blanks). "
                "Fix: put the blanks back, 3 characters per variable (a plain last variable "
                "written ' c ', an absent one as 3 blanks), and turn off the editor's trimming"
              : "";
      list.rephrase(
          "length",
          texts{where(first_wrong_line) + ": " + instead(first_wrong_size) + " (3 per variable); " +
                    read_as + consequence(first_wrong_line, first_wrong_size) + cause,
                "lines are not " + std::to_string(width) +
                    " characters long (3 per variable; line " + std::to_string(first_wrong_line) +
                    " has " + std::to_string(first_wrong_size) + "); " + read_as +
                    "the products after line " + std::to_string(first_wrong_line) +
                    " are read shifted" + cause});
    }
    if (first_tab_long_line != 0) {
      texts tab = tab_texts();
      const std::string then = instead(first_tab_long_size) + ", and " + read_as +
                               consequence(first_tab_long_line, first_tab_long_size);
      tab.alone += "; it leaves the line " + then;
      tab.many += "; line " + std::to_string(first_tab_long_line) + " is then " + then;
      list.rephrase("tab", std::move(tab));
    }
    if (first_cr_long_line != 0) {
      const std::string what =
          "a carriage return without a line feed is read as an ordinary "
          "character";
      list.rephrase(
          "carriage return",
          texts{where(first_cr_long_line) + ": " + what + ", which makes the line " +
                    instead(first_cr_long_size) + "; " + read_as +
                    consequence(first_cr_long_line, first_cr_long_size),
                "lines hold a carriage return without a line feed, read as an ordinary "
                "character; line " +
                    std::to_string(first_cr_long_line) + " is then " + instead(first_cr_long_size) +
                    ", and " + read_as + consequence(first_cr_long_line, first_cr_long_size)});
    }
    if (ends_empty) {
      // Each record that starts among the empty lines holds only line feeds: every variable is
      // read as complemented. A record begun before them only takes line feeds for its missing
      // characters, which read the same.
      const std::uint64_t empty_lines = empty_to - empty_from + 1;
      const std::uint64_t from = shape.characters - empty_lines;
      const std::uint64_t products = (shape.characters - 1) / record - (from - 1) / record;
      if (products > 0) {
        const std::string product = product_text(0, 0, n);
        const bool one = empty_lines == 1;
        list.add("empty end", empty_from, [&] {
          return texts{
              (one ? where(empty_from) + ": the last line is empty; it is"
                   : "output.txt lines " + std::to_string(empty_from) +
                         (empty_lines == 2 ? " and " : " to ") + std::to_string(empty_to) +
                         ": the last " + std::to_string(empty_lines) +
                         " lines are empty; they are") +
                  " read as " +
                  (products == 1 ? "one more product, " + product
                                 : std::to_string(products) + " more products, each " + product) +
                  " (every variable complemented). Deleting " + (one ? "the line" : "them") +
                  " fixes it",
              ""};
        });
      }
    }
    const std::string shared = shared_letters(letters);
    if (!shared.empty()) {
      list.add("same letter", 0, [&] { return texts{"output.txt: " + shared, ""}; });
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
    : name_(name),
      table_size_(table_size),
      list_(std::move(name), warnings),
      as_one_(table_size),
      as_dont_care_(table_size),
      first_line_(table_size) {}

minterm_line_warnings::~minterm_line_warnings() {
  if (list_.count("beyond") < 2) return;
  // Ones and don't-cares beyond the table are one cause with two outcomes.
  std::uint64_t variables = 0;
  while ((std::uint64_t{1} << variables) < table_size_) ++variables;
  std::string table = "the table of " + counted(table_size_, "minterm") + " (" +
                      counted(variables, "variable") + "; the first " + first_beyond_ + ")";
  std::string many = ones_beyond_ == 0 ? "don't-cares lie beyond " + table + "; they are ignored"
                     : dont_cares_beyond_ == 0
                         ? "ones lie beyond " + table + "; no product can cover them"
                         : "minterms lie beyond " + table + ": " + counted(ones_beyond_, "one") +
                               ", which no product can cover, and " +
                               counted(dont_cares_beyond_, "don't-care") + ", which " +
                               (dont_cares_beyond_ == 1 ? "is" : "are") + " ignored";
  list_.rephrase("beyond", {"", std::move(many)});
}

void minterm_line_warnings::add(const minterm_line& line) {
  using texts = cause_list::first_case;
  const std::size_t line_number = ++line_number_;
  // Messages are built only for a cause's first fault: a clean file has tens of thousands of
  // lines, a broken one as many faults.
  const auto at = [&] { return name_ + " line " + std::to_string(line_number) + ": "; };
  const auto number = [&] { return std::to_string(line.number); };
  const std::string_view text = line.text;

  // A number misread from its text, and so beyond the table or listed again: one cause, told
  // with the misreading.
  const bool beyond = line.number >= table_size_;
  bool misread = false;
  const auto beyond_note = [&] {
    if (!beyond) return std::string();
    return ", which lies beyond the table of " + counted(table_size_, "minterm") +
           (line.dont_care ? " and is ignored" : ": no product can cover it");
  };

  bool digits_only = true;
  for (const char c : text) digits_only = digits_only && c >= '0' && c <= '9';
  if (text.empty()) {
    misread = true;
    if (line.dont_care) {
      list_.add("x alone", line_number, [&] {
        return texts{at() + "the marker x alone is read as don't-care 0",
                     "lines hold the marker x alone, each read as don't-care 0"};
      });
    } else {
      list_.add("empty", line_number, [&] {
        return texts{at() + "an empty line is read as minterm 0",
                     "empty lines are each read as minterm 0"};
      });
    }
  } else if (!digits_only) {
    misread = true;
    list_.add("not digits", line_number, [&] {
      return texts{at() + shown(text) +
                       " holds characters other than digits; they are folded into the number, "
                       "read as " +
                       number() + beyond_note(),
                   "lines hold characters other than digits, folded into the number (the first " +
                       shown(text) + ", read as " + number() + beyond_note() + ")"};
    });
  } else {
    std::size_t significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos) significant = text.size() - 1;
    if (significant > 0) {
      list_.add("leading zeros", line_number, [&] {
        return texts{
            at() + "leading zeros in " + shown(text) + " (read as " + number() + ")",
            "numbers have leading zeros (the first " + shown(text) + ", read as " + number() + ")"};
      });
    }
    const std::string_view digits = text.substr(significant);
    if (digits.size() > 5 || (digits.size() == 5 && digits >= "65536")) {
      misread = true;
      list_.add("wrapped", line_number, [&] {
        return texts{at() + std::string(digits) + " is 65,536 or more: it wraps to " + number() +
                         beyond_note(),
                     "numbers are 65,536 or more and wrap around (the first " +
                         std::string(digits) + ", read as " + number() + beyond_note() + ")"};
      });
    }
  }
  const std::string kind = line.dont_care ? "don't-care" : "one";
  if (beyond) {
    if (misread) return;
    ++(line.dont_care ? dont_cares_beyond_ : ones_beyond_);
    list_.add("beyond", line_number, [&] {
      first_beyond_ = number();
      return texts{at() + kind + " " + number() + " lies beyond the table of " +
                       counted(table_size_, "minterm") +
                       (line.dont_care ? " (ignored)" : ": no product can cover it"),
                   ""};
    });
    return;
  }
  const std::uint32_t m = line.number;
  std::vector<bool>::reference seen = (line.dont_care ? as_dont_care_ : as_one_)[m];
  if (seen) {
    if (misread) return;
    list_.add("repeated", line_number, [&] {
      const std::string first = std::to_string(first_line(line.dont_care, m));
      return texts{
          at() + number() + " is listed again as a " + kind + " (first on line " + first + ")",
          "lines repeat a minterm as the same kind (the first " + number() + ", a " + kind +
              " first on line " + first + ")"};
    });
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
  if (as_one != 0 && as_dont_care != 0 && !misread) {
    list_.add("both", line_number, [&] {
      const std::string lines = "line " + std::to_string(as_one) + ") and as a don't-care (line " +
                                std::to_string(as_dont_care) + ")";
      return texts{at() + number() + " is listed both as a one (" + lines + ": it counts as a one",
                   "minterms are listed both as a one and as a don't-care (the first " + number() +
                       ": as a one on line " + std::to_string(as_one) +
                       ", as a don't-care on line " + std::to_string(as_dont_care) +
                       "); each counts as a one"};
    });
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
