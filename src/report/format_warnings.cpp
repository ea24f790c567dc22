#include "format_warnings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cube.h"
#include "implicant_faults.h"
#include "message_words.h"
#include "product_text.h"
#include "text_lines.h"

namespace {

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

// The words of one cause of output.txt, said of its first fault and of what the whole walk
// found.
cause_list::first_case words_of(const implicant_fault& fault, const implicant_findings& found) {
  using kind = implicant_fault_kind;
  const unsigned n = found.variables;
  const std::size_t width = 3 * std::size_t{n};
  const std::uint64_t record = width + 1;
  const std::uint64_t line = fault.line;
  const unsigned k = fault.variable;
  const std::string at = where(line) + ", " + variable_name(k) + ": ";
  const std::string read_as =
      "products are read " + std::to_string(record) + " characters at a time, so ";
  // What a line of the wrong length does to the products: said for the first one.
  const auto consequence = [&](std::uint64_t wrong, std::uint64_t size) -> std::string {
    if (wrong < found.last_full_line) return "every later product is read shifted";
    if (size < width) return "the variables missing at its end are read as complemented";
    // What stands past the first record of this last line: its rest and its line feed.
    const bool line_feed = wrong < found.shape.lines || found.shape.ends_with_line_feed;
    const std::uint64_t rest = size - record + (line_feed ? 1 : 0);
    if (rest == 0) return "its last character stands where the line feed belongs and is ignored";
    return "what follows the first " + std::to_string(record) + " characters is read as " +
           (rest <= record ? "one more product" : "more products");
  };
  const auto instead = [&](std::uint64_t size) {
    return std::to_string(size) + " characters instead of " + std::to_string(width);
  };
  switch (fault.kind) {
    case kind::carriage_return: {
      const std::string what =
          "a carriage return without a line feed is read as an ordinary character";
      const std::uint64_t long_line = found.first_cr_long_line;
      if (long_line == 0) {
        return {where(line) + ": " + what,
                "lines hold a carriage return without a line feed, read as an ordinary "
                "character"};
      }
      const std::uint64_t size = found.first_cr_long_size;
      return {where(long_line) + ": " + what + ", which makes the line " + instead(size) + "; " +
                  read_as + consequence(long_line, size),
              "lines hold a carriage return without a line feed, read as an ordinary "
              "character; line " +
                  std::to_string(long_line) + " is then " + instead(size) + ", and " + read_as +
                  consequence(long_line, size)};
    }
    case kind::tab: {
      const std::string rule =
          " is read as one character, not as blanks up to the next column; write blanks: each "
          "variable takes exactly 3 characters";
      const std::string place_in_line = std::to_string(fault.at + 1);
      // On the first line a tab also changes the variable count, which that line's width sets.
      const std::string count = line != 1 ? ""
                                          : "; the variable count, " + std::to_string(n) +
                                                ", comes from the " +
                                                std::to_string(found.first_line_size) +
                                                " characters of line 1, the tab counted as one";
      cause_list::first_case texts{
          where(line) + ": the tab at character " + place_in_line + rule + count,
          "lines hold a tab (the first at character " + place_in_line + " of line " +
              std::to_string(line) + "), which" + rule + count};
      if (found.first_tab_long_line != 0) {
        const std::string then = instead(found.first_tab_long_size) + ", and " + read_as +
                                 consequence(found.first_tab_long_line, found.first_tab_long_size);
        texts.alone += "; it leaves the line " + then;
        texts.many += "; line " + std::to_string(found.first_tab_long_line) + " is then " + then;
      }
      return texts;
    }
    case kind::length: {
      // The likely cause, where the lines' shape gives it away.
      const std::string cause =
          found.only_trimmed_lines && found.cut_lines > 0
              ? ". Likely cause: an editor stripped the trailing blanks (each such line ends in a "
                "letter or an apostrophe, just where a well-formed line would go on in blanks). "
                "Fix: put the blanks back, 3 characters per variable (a plain last variable "
                "written ' c ', an absent one as 3 blanks), and turn off the editor's trimming"
              : "";
      return {where(line) + ": " + instead(fault.size) + " (3 per variable); " + read_as +
                  consequence(line, fault.size) + cause,
              "lines are not " + std::to_string(width) + " characters long (3 per variable; line " +
                  std::to_string(line) + " has " + std::to_string(fault.size) + "); " + read_as +
                  "the products after line " + std::to_string(line) + " are read shifted" + cause};
    }
    case kind::separator: {
      // ''' would read as a misprint.
      const std::string what = fault.found == '\'' ? "an apostrophe" : shown(fault.found);
      return {at + "a group of 3 starts with " + what + " where a blank belongs (it is ignored)",
              "groups of 3 start with something else than a blank (the first " + what + ", " +
                  place(line, k) + "); they are ignored"};
    }
    case kind::mark:
      return {at + shown(fault.found) +
                  " after the letter is neither an apostrophe nor a blank (the variable is read "
                  "as plain)",
              "characters after a letter are neither an apostrophe nor a blank (the first " +
                  shown(fault.found) + ", " + place(line, k) +
                  "); those variables are read as plain"};
    case kind::letter:
      return {at + "the letter " + shown(fault.found) + " is not this variable's " +
                  shown(fault.expected) + " (letters are not looked at)",
              "letters are not their variable's (the first " + shown(fault.found) + ", " +
                  place(line, k) + ", whose letter is " + shown(fault.expected) +
                  "); letters are not looked at"};
    case kind::apostrophe:
      return {at + "an apostrophe after a blank (the variable is absent, the apostrophe is "
                   "ignored)",
              "apostrophes follow a blank (the first on " + place(line, k) +
                  "); those variables are absent, the apostrophes ignored"};
    case kind::after_blank:
      return {at + shown(fault.found) + " after a blank is ignored",
              "characters after a blank are ignored (the first " + shown(fault.found) + ", " +
                  place(line, k) + ")"};
    case kind::upper_case:
      return {at + "the upper-case " + shown(fault.found) +
                  " is read as a complemented variable (only a lower-case letter stands for the "
                  "variable itself)",
              "upper-case letters (the first " + shown(fault.found) + ", " + place(line, k) +
                  ") are read as complemented variables; only a lower-case letter stands for "
                  "the variable itself"};
    case kind::not_a_letter:
      return {at + shown(fault.found) +
                  " is neither a lower-case letter nor a blank (the variable is read as "
                  "complemented)",
              "characters in a letter's place are neither a lower-case letter nor a blank (the "
              "first " +
                  shown(fault.found) + ", " + place(line, k) +
                  "); those variables are read as complemented"};
    case kind::empty_end: {
      const std::uint64_t empty_lines = found.empty_to - found.empty_from + 1;
      const std::uint64_t products = found.empty_products;
      const std::string product = product_text(0, 0, n);
      const bool one = empty_lines == 1;
      return {
          (one ? where(found.empty_from) + ": the last line is empty; it is"
               : "output.txt lines " + std::to_string(found.empty_from) +
                     (empty_lines == 2 ? " and " : " to ") + std::to_string(found.empty_to) +
                     ": the last " + std::to_string(empty_lines) + " lines are empty; they are") +
              " read as " +
              (products == 1 ? "one more product, " + product
                             : std::to_string(products) + " more products, each " + product) +
              " (every variable complemented). Deleting " + (one ? "the line" : "them") +
              " fixes it",
          ""};
    }
    case kind::same_letter:
      return {"output.txt: " + shared_letters(found.letters), ""};
  }
  return {};
}

}  // namespace

void warn_about_implicant_file(bool present, const file_bytes& file, std::uint64_t variables,
                               std::vector<std::string>& warnings) {
  if (!present) {
    warnings.push_back(
        "output.txt: the file is missing (read as empty: no variables, no products)");
    return;
  }
  const implicant_findings found = find_implicant_faults(file, variables);
  warn_about_text("output.txt", file, found.shape, warnings);
  if (found.shape.lines > 0 && variables == 0) {
    warnings.push_back(where(1) + ": " + std::to_string(found.first_line_size) +
                       " characters make no variable (each takes three), so every character "
                       "is read as a product of its own");
  } else if (variables > 16) {
    warnings.push_back(where(1) + ": " + std::to_string(found.first_line_size) +
                       " characters make " + std::to_string(variables) +
                       " variables, more than the 16 the checker handles: nothing was checked");
  }
  for (const auto& cause : found.causes.causes()) {
    const cause_list::first_case texts = words_of(cause.first, found);
    warnings.push_back(cause_warning("output.txt", cause.places, texts.alone, texts.many));
  }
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
  const std::string range = table_size_ == 1 ? "only 0" : "0 to " + std::to_string(table_size_ - 1);
  std::string table = "the table of " + counted(table_size_, "minterm") + " (" + range +
                      "; the first listed beyond it: " + first_beyond_ + ")";
  std::string many = ones_beyond_ == 0 ? "don't-cares lie beyond " + table + "; they are ignored"
                     : dont_cares_beyond_ == 0
                         ? "ones lie beyond " + table + "; no product can cover them"
                         : "minterms lie beyond " + table + ": " + counted(ones_beyond_, "one") +
                               ", which no product can cover, and " +
                               counted(dont_cares_beyond_, "don't-care") + ", which " +
                               (dont_cares_beyond_ == 1 ? "is" : "are") + " ignored";
  list_.rephrase("beyond", {"", std::move(many)});
}

namespace {

// "... and N more bytes" after the first bytes of a text of `length` bytes, when there are more.
std::string more_bytes(std::uint64_t length, std::string_view first) {
  if (length <= first.size()) return "";
  return "... and " + counted(length - first.size(), "more byte");
}

// A line quoted in a warning: at most its first line_text::kept bytes.
std::string quoted(const line_text& text) {
  return shown(text.head) + more_bytes(text.length, text.head);
}

}  // namespace

void minterm_line_warnings::add(const minterm_line& line) {
  using texts = cause_list::first_case;
  const std::size_t line_number = ++line_number_;
  // Messages are built only for a cause's first fault: a clean file has tens of thousands of
  // lines, a broken one as many faults.
  const auto at = [&] { return name_ + " line " + std::to_string(line_number) + ": "; };
  const auto number = [&] { return std::to_string(line.number); };
  const line_text& text = *line.text;

  // A number misread from its text, and so beyond the table or listed again: one cause, told
  // with the misreading.
  const bool beyond = line.number >= table_size_;
  bool misread = false;
  const auto beyond_note = [&] {
    if (!beyond) return std::string();
    return ", which lies beyond the table of " + counted(table_size_, "minterm") +
           (line.dont_care ? " and is ignored" : ": no product can cover it");
  };

  const bool digits_only = text.digits_only;
  if (text.length == 0) {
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
      return texts{at() + quoted(text) +
                       " holds characters other than digits; they are folded into the number, "
                       "read as " +
                       number() + beyond_note(),
                   "lines hold characters other than digits, folded into the number (the first " +
                       quoted(text) + ", read as " + number() + beyond_note() + ")"};
    });
  } else {
    if (text.zeros_before_number() > 0) {
      list_.add("leading zeros", line_number, [&] {
        return texts{at() + "leading zeros in " + quoted(text) + " (read as " + number() + ")",
                     "numbers have leading zeros (the first " + quoted(text) + ", read as " +
                         number() + ")"};
      });
    }
    const std::string_view digits = text.number_digits();
    const std::uint64_t digit_count = text.length - text.zeros_before_number();
    const auto shown_digits = [&] { return std::string(digits) + more_bytes(digit_count, digits); };
    if (digits.size() > 5 || (digits.size() == 5 && digits >= "65536")) {
      misread = true;
      list_.add("wrapped", line_number, [&] {
        return texts{
            at() + shown_digits() + " is 65,536 or more: it wraps to " + number() + beyond_note(),
            "numbers are 65,536 or more and wrap around (the first " + shown_digits() +
                ", read as " + number() + beyond_note() + ")"};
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
