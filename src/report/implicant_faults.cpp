#include "implicant_faults.h"

#include <algorithm>
#include <string_view>

namespace {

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

// The faults of the first `groups` groups of a line (those before a tab or a carriage return,
// whose misplacement would only be that character's doing).
void find_group_faults(std::uint64_t line_number, std::string_view line, std::size_t groups,
                       implicant_findings& found) {
  std::vector<char>& letters = found.letters;
  for (unsigned k = 0; k < groups && 3 * k < line.size(); ++k) {
    const char separator = line[3 * k];
    const char letter = 3 * k + 1 < line.size() ? line[3 * k + 1] : ' ';
    const char mark = 3 * k + 2 < line.size() ? line[3 * k + 2] : ' ';
    const auto add = [&](implicant_fault_kind kind, char found_character, char expected = 0) {
      implicant_fault fault;
      fault.kind = kind;
      fault.line = line_number;
      fault.variable = k;
      fault.found = found_character;
      fault.expected = expected;
      found.causes.add(fault, line_number);
    };
    if (separator != ' ') add(implicant_fault_kind::separator, separator);
    if (letter >= 'a' && letter <= 'z') {
      if (mark != '\'' && mark != ' ') add(implicant_fault_kind::mark, mark);
      if (letters[k] == 0) {
        letters[k] = letter;
      } else if (letters[k] != letter) {
        add(implicant_fault_kind::letter, letter, letters[k]);
      }
    } else if (letter == ' ') {
      if (mark == '\'') {
        add(implicant_fault_kind::apostrophe, mark);
      } else if (mark != ' ') {
        add(implicant_fault_kind::after_blank, mark);
      }
    } else if (letter >= 'A' && letter <= 'Z') {
      add(implicant_fault_kind::upper_case, letter);
    } else {
      add(implicant_fault_kind::not_a_letter, letter);
    }
  }
}

}  // namespace

implicant_findings find_implicant_faults(const file_bytes& file, std::uint64_t variables) {
  implicant_findings found;
  const bool checked = variables >= 1 && variables <= 16;
  const auto n = checked ? static_cast<unsigned>(variables) : 0;
  found.variables = n;
  found.letters.assign(n, 0);
  const std::size_t width = 3 * std::size_t{n};  // of a well-formed line
  const std::uint64_t record = width + 1;        // what a product is read from
  clean_implicant_lines clean(n);
  const auto add = [&](implicant_fault_kind kind, std::uint64_t line) {
    implicant_fault fault;
    fault.kind = kind;
    fault.line = line;
    found.causes.add(fault, line);
  };
  const auto wrong_length = [&](std::uint64_t line, std::uint64_t size) {
    implicant_fault fault;
    fault.kind = implicant_fault_kind::length;
    fault.line = line;
    fault.size = size;
    found.causes.add(fault, line);
  };
  const auto note_wrong_length = [&](const text_line& line) {
    const std::uint64_t rest = line.size % 3;
    const bool whole = line.size <= line.start.size();
    const char last = whole ? line.start.back() : ' ';
    const bool letter = (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z');
    if (whole && rest == 2 && letter) {
      ++found.cut_lines;
    } else if (!whole || rest != 0 || last != '\'') {
      found.only_trimmed_lines = false;
    }
  };
  // The latest run of empty lines: at the end of the file they are a cause of their own.
  std::uint64_t empty_from = 0, empty_to = 0;
  const auto end_empty_run = [&] {
    for (std::uint64_t k = empty_from; k != 0 && k <= empty_to; ++k) wrong_length(k, 0);
    empty_from = empty_to = 0;
  };
  const auto visit = [&](const text_line& line, std::uint64_t number) {
    if (number == 1) found.first_line_size = line.size;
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
      groups =
          static_cast<std::size_t>(std::min<std::uint64_t>(groups, line.first_carriage_return / 3));
      add(implicant_fault_kind::carriage_return, number);
    }
    const bool has_tab = line.first_tab != nowhere;
    if (has_tab) {
      groups = static_cast<std::size_t>(std::min<std::uint64_t>(groups, line.first_tab / 3));
      implicant_fault fault;
      fault.kind = implicant_fault_kind::tab;
      fault.line = number;
      fault.at = line.first_tab;
      found.causes.add(fault, number);
    }
    if (line.size != width && has_tab) {
      found.only_trimmed_lines = false;
      if (found.first_tab_long_line == 0) {
        found.first_tab_long_line = number;
        found.first_tab_long_size = line.size;
      }
    } else if (line.size != width && line.size - line.carriage_returns == width) {
      found.only_trimmed_lines = false;
      if (found.first_cr_long_line == 0) {
        found.first_cr_long_line = number;
        found.first_cr_long_size = line.size;
      }
    } else if (line.size != width) {
      note_wrong_length(line);
      wrong_length(number, line.size);
    }
    find_group_faults(number, line.start, groups, found);
    clean.learn(found.letters);
  };
  // n = 0 is not checked: a line of no characters is not what a clean line is.
  found.shape = checked ? for_each_line(file, visit, clean) : for_each_line(file, visit);
  if (!checked) return found;
  const bool ends_empty = empty_to != 0 && empty_to == found.shape.lines;
  if (!ends_empty) end_empty_run();
  found.last_full_line = ends_empty ? empty_from - 1 : found.shape.lines;
  if (ends_empty) {
    // Each record that starts among the empty lines holds only line feeds: every variable is
    // read as complemented. A record begun before them only takes line feeds for its missing
    // characters, which read the same.
    const std::uint64_t empty_lines = empty_to - empty_from + 1;
    const std::uint64_t characters = found.shape.characters;
    const std::uint64_t from = characters - empty_lines;
    found.empty_products = (characters - 1) / record - (from - 1) / record;
    if (found.empty_products > 0) {
      found.empty_from = empty_from;
      found.empty_to = empty_to;
      add(implicant_fault_kind::empty_end, empty_from);
    }
  }
  std::vector<char> seen;
  for (const char letter : found.letters) {
    if (letter == 0) continue;
    if (std::find(seen.begin(), seen.end(), letter) != seen.end()) {
      add(implicant_fault_kind::same_letter, 0);
      break;
    }
    seen.push_back(letter);
  }
  return found;
}
