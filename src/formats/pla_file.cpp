#include "pla_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cause_list.h"
#include "cover_marking.h"
#include "measurement.h"
#include "message_words.h"

namespace {

constexpr row_set on = row_set::on, off = row_set::off, dc = row_set::dont_care,
                  none = row_set::none;
constexpr pla_type_meaning type_table[] = {
    // name, type, then what '1', '0', '-' and '~' put a row into; the unclaimed are don't-cares
    {"f", pla_type::f, on, none, none, none, false},
    {"fd", pla_type::fd, on, none, dc, none, false},
    {"fr", pla_type::fr, on, off, none, none, true},
    {"fdr", pla_type::fdr, on, off, dc, none, true},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && is_blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The largest input count read: far beyond any PLA in use, small enough for the counts.
constexpr std::uint64_t max_inputs = 1000000;

// True for a line of row characters only; a title line has others.
bool could_be_row(std::string_view line) {
  return line.find_first_not_of("01-2~| \t\r\f\v") == std::string_view::npos;
}

// Directives that change what the rows mean, and why each is refused rather than skipped.
const char* refused_because(std::string_view directive) {
  if (directive == ".mv") return "declares multiple-valued variables; only binary PLAs are read";
  if (directive == ".phase") {
    return "complements some outputs, which changes what their rows mean; it is not read here";
  }
  if (directive == ".pair") {
    return "pairs inputs into two-bit decoders, which changes what the rows mean; it is not read "
           "here";
  }
  if (directive == ".kiss") return "makes the file a state machine; it is not read here";
  if (directive == ".symbolic" || directive == ".symbolic-output") {
    return "declares symbolic variables; only binary PLAs are read";
  }
  return nullptr;
}

// Reads the lines of one file, keeping what the header said so far.
class pla_reader {
 public:
  pla_reader(std::string_view text, const std::string& name) : text_(text) { pla_.name = name; }

  pla_file read() {
    // Read as the project's other text files are: a Ctrl-Z ends the file. A byte order mark
    // that some Windows editors put first is skipped.
    text_ = text_.substr(0, text_.find('\x1A'));
    std::size_t at = text_.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < text_.size() && !ended_) {
      std::size_t end = text_.find('\n', at);
      if (end == std::string_view::npos) end = text_.size();
      ++line_;
      read_line(text_.substr(at, end - at));
      at = end + 1;
    }
    if (!row_.empty()) fail_short_row();
    if (!seen_inputs_) throw pla_error(pla_.name + ": no .i line (the input count)");
    add_warnings();
    return std::move(pla_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { fail_at(line_, what); }

  [[noreturn]] void fail_at(std::uint64_t line, const std::string& what) const {
    throw pla_error(pla_.name + " line " + std::to_string(line) + ": " + what);
  }

  std::size_t row_size() const { return pla_.inputs + pla_.outputs; }

  std::string row_size_said() const {
    return counted(pla_.inputs, "input") + " and " + counted(pla_.outputs, "output") + " make " +
           std::to_string(row_size());
  }

  // A row that ends (at a directive or at the end of the file) before it has all its characters.
  [[noreturn]] void fail_short_row() const {
    const std::string over =
        row_last_line_ > row_line_
            ? " (lines " + std::to_string(row_line_) + " to " + std::to_string(row_last_line_) + ")"
            : "";
    fail_at(row_line_,
            "a row of " + counted(row_.size(), "character") + over + "; " + row_size_said());
  }

  void read_line(std::string_view line) {
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty()) return;
    const bool first = !seen_any_line_;
    seen_any_line_ = true;
    if (first && words[0][0] != '.' && !could_be_row(line)) {
      // A bare title first, as some benchmark files have: espresso reads it as a comment.
      pla_.warnings.push_back(pla_.name + " line " + std::to_string(line_) +
                              ": a title line before .i; it is read as a comment");
      return;
    }
    if (words[0][0] == '.') {
      if (!row_.empty()) fail_short_row();
      read_directive(words);
    } else {
      read_row_text(line);
    }
  }

  // A decimal count of at most `limit`, digit by digit.
  std::uint64_t count(const std::vector<std::string_view>& words, std::uint64_t limit) const {
    if (words.size() != 2) fail(std::string(words[0]) + " takes one number");
    std::uint64_t value = 0;
    for (const char c : words[1]) {
      if (c < '0' || c > '9') fail(std::string(words[0]) + " takes a number, not " + shown(c));
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (value > limit)
        fail(std::string(words[0]) + " " + std::string(words[1]) + " is too large");
    }
    return value;
  }

  void before_rows(std::string_view directive) const {
    if (!pla_.rows.empty()) fail(std::string(directive) + " must come before the first row");
  }

  void read_directive(const std::vector<std::string_view>& words) {
    const std::string_view d = words[0];
    if (d == ".e" || d == ".end") {
      ended_ = true;
    } else if (d == ".i" || d == ".o") {
      before_rows(d);
      if (seen_names_) fail(std::string(d) + " must come before .ilb and .ob");
      if (d == ".i") {
        if (seen_inputs_) fail(".i given twice");
        // Any count is read: a row holds a character per input, so memory grows with the file.
        pla_.inputs = static_cast<unsigned>(count(words, max_inputs));
        pla_.inputs_line = line_;
        pla_.cubes = cube_set(pla_.inputs);
        seen_inputs_ = true;
      } else {
        if (seen_outputs_) fail(".o given twice");
        const std::uint64_t m = count(words, 1000000);
        if (m == 0) fail(".o 0: a PLA has at least one output");
        pla_.outputs = static_cast<std::size_t>(m);
        pla_.outputs_line = line_;
        seen_outputs_ = true;
      }
    } else if (d == ".ilb" || d == ".ob") {
      read_names(words);
    } else if (d == ".label") {
      // Names of one variable's values (".label var=K ..."): names only, like .ilb and .ob.
    } else if (d == ".p") {
      products_said_ = count(words, 0xFFFFFFFFu);
      products_line_ = line_;
    } else if (d == ".type") {
      before_rows(d);
      if (words.size() != 2) fail(".type takes one of f, fd, fr, fdr");
      const pla_type_meaning* meaning = type_named(words[1]);
      if (!meaning) {
        fail(".type " + std::string(words[1]) + " is not read here: only f, fd, fr and fdr are");
      }
      pla_.type = meaning->type;
    } else if (const char* why = refused_because(d)) {
      fail(std::string(d) + " " + why);
    } else {
      unknown_lines_.push_back(line_);
      if (unknown_names_.size() < 5 &&
          std::find(unknown_names_.begin(), unknown_names_.end(), d) == unknown_names_.end()) {
        unknown_names_.emplace_back(d);
      }
    }
  }

  // .ilb or .ob: names of the inputs or outputs. Too few is read (the rest get default names);
  // the names never run on into the next line, so that no row is taken for names.
  void read_names(const std::vector<std::string_view>& words) {
    const std::string_view d = words[0];
    const bool inputs = d == ".ilb";
    if (inputs && !seen_inputs_) fail(".ilb must come after .i");
    seen_names_ = true;
    const std::size_t wanted = inputs ? pla_.inputs : pla_.outputs;
    const std::size_t given = words.size() - 1;
    const char* thing = inputs ? "input" : "output";
    if (given > wanted) {
      fail(std::string(d) + " gives " + counted(given, "name") + " for " + counted(wanted, thing));
    }
    std::vector<std::string>& names = inputs ? pla_.input_names : pla_.output_names;
    names.assign(words.begin() + 1, words.end());
    if (given == wanted) return;
    // Inputs are counted from 1 like the variables, outputs from 0 like --output and "output 0".
    const std::string prefix = inputs ? "in" : "out";
    const std::size_t first = inputs ? 1 : 0;
    for (std::size_t k = given; k < wanted; ++k)
      names.push_back(prefix + std::to_string(k + first));
    pla_.warnings.push_back(
        pla_.name + " line " + std::to_string(line_) + ": " + std::string(d) + " gives " +
        counted(given, "name") + " for " + counted(wanted, thing) + "; " +
        (wanted - given == 1 ? "the last is named " + names.back()
                             : "the other " + std::to_string(wanted - given) + " are named " +
                                   names[given] + " to " + names.back()));
  }

  // The characters of a row line: blanks and | between them are only for the eye. A row whose
  // line ends early goes on in the next line, as espresso reads it.
  void read_row_text(std::string_view line) {
    if (!seen_inputs_) fail("a row before the .i line");
    std::string characters;
    for (const char c : line) {
      if (!is_blank(c) && c != '|') characters += c;
    }
    if (row_.empty()) row_line_ = line_;
    row_last_line_ = line_;
    const std::size_t n = pla_.inputs;
    if (row_.size() + characters.size() > row_size()) {
      if (row_.empty()) {
        fail("a row of " + counted(characters.size(), "character") + "; " + row_size_said());
      }
      fail("the row begun on line " + std::to_string(row_line_) + " with " +
           counted(row_.size(), "character") + " goes on here with " +
           std::to_string(characters.size()) + " more, but " + row_size_said());
    }
    for (const char c : characters) {
      const std::size_t k = row_.size();
      if (k < n && c != '1' && c != '0' && c != '-' && c != '2') {
        fail("input " + std::to_string(k + 1) + " is " + shown(c) + "; an input is 1, 0 or -");
      }
      if (k >= n && c != '1' && c != '0' && c != '-' && c != '2' && c != '~') {
        fail("output " + std::to_string(k - n) + " is " + shown(c) + "; an output is 1, 0, - or ~");
      }
      row_ += c;
    }
    if (row_.size() == row_size()) add_row();
  }

  void add_row() {
    const std::size_t n = pla_.inputs;
    pla_row row;
    row.line = row_line_;
    pla_.cubes.add_text(row_.data());
    for (std::size_t k = 0; k < n && n <= max_variables; ++k) {
      const auto bit = static_cast<std::uint16_t>(1u << (n - 1 - k));
      if (row_[k] == '1') {
        row.input.pos = static_cast<std::uint16_t>(row.input.pos | bit);
      } else if (row_[k] != '0') {
        row.input.abs = static_cast<std::uint16_t>(row.input.abs | bit);
      }
    }
    row.outputs = row_.substr(n);
    pla_.rows.push_back(std::move(row));
    if (row_last_line_ > row_line_) spanning_rows_.push_back(row_line_);
    row_.clear();
  }

  // Warnings about the file as a whole, one per cause.
  void add_warnings() {
    using texts = cause_list::first_case;
    const std::string& f = pla_.name;
    const auto at = [&](std::uint64_t line) { return f + " line " + std::to_string(line) + ": "; };
    std::string names;
    for (const std::string& d : unknown_names_) names += (names.empty() ? "" : ", ") + d;
    {
      cause_list list(f, pla_.warnings);
      for (const std::uint64_t line : unknown_lines_) {
        list.add("unknown directive", line, [&] {
          return texts{at(line) + names + " is not a PLA directive; the line is skipped",
                       "lines start with a directive that is not a PLA one (" + names +
                           "); they are skipped"};
        });
      }
      for (const std::uint64_t line : spanning_rows_) {
        list.add("spanning row", line, [&] {
          return texts{at(line) + "a row goes on over more than one line; each is read as one row",
                       "rows go on over more than one line; each is read as one row"};
        });
      }
    }
    if (products_line_ != 0 && products_said_ != pla_.rows.size()) {
      pla_.warnings.push_back(f + " line " + std::to_string(products_line_) + ": .p says " +
                              counted(static_cast<std::size_t>(products_said_), "row") +
                              ", but the file has " + std::to_string(pla_.rows.size()) +
                              " (all of them are read)");
    }
  }

  std::string_view text_;
  pla_file pla_;
  std::uint64_t line_ = 0;
  bool ended_ = false, seen_any_line_ = false, seen_inputs_ = false, seen_outputs_ = false,
       seen_names_ = false;
  std::string row_;  // the characters of a row not complete yet
  std::uint64_t row_line_ = 0, row_last_line_ = 0;
  std::vector<std::uint64_t> spanning_rows_;  // their first lines
  // Skipped directives: their lines and the first few names.
  std::vector<std::uint64_t> unknown_lines_;
  std::vector<std::string> unknown_names_;
  std::uint64_t products_said_ = 0, products_line_ = 0;  // the last .p line
};

void check_output(const pla_file& pla, std::size_t output) {
  if (output >= pla.outputs) {
    throw pla_error(pla.name + ": output " + std::to_string(output) + " asked for, but it has " +
                    counted(pla.outputs, "output") + " (numbered from 0)");
  }
}

// The tables of minterms hold 16-bit numbers; wider files go to the cube algebra.
void check_table_width(const pla_file& pla) {
  if (pla.inputs > max_variables) {
    throw pla_error(pla.name + " line " + std::to_string(pla.inputs_line) + ": " +
                    std::to_string(pla.inputs) + " inputs; a table of minterms holds at most " +
                    std::to_string(max_variables));
  }
}

}  // namespace

const pla_type_meaning& meaning_of(pla_type type) {
  for (const pla_type_meaning& m : type_table) {
    if (m.type == type) return m;
  }
  return type_table[1];
}

const pla_type_meaning* type_named(std::string_view name) {
  for (const pla_type_meaning& m : type_table) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

row_set set_of(char c, pla_type type) {
  const pla_type_meaning& m = meaning_of(type);
  switch (c) {
    case '1':
      return m.one;
    case '0':
      return m.zero;
    case '-':
    case '2':
      return m.dash;
    case '~':
      return m.tilde;
    default:
      return row_set::none;
  }
}

pla_file read_pla(std::string_view text, const std::string& name) {
  return pla_reader(text, name).read();
}

boolean_function pla_function(const pla_file& pla, std::size_t output) {
  check_output(pla, output);
  check_table_width(pla);
  const unsigned n = pla.inputs;
  const std::uint32_t size = power2(n);
  const bool unclaimed_free = meaning_of(pla.type).unclaimed_dont_care;
  const auto index_of = [&](char c) {
    const row_set set = set_of(c, pla.type);
    return set == row_set::on ? 0 : set == row_set::dont_care ? 1 : set == row_set::off ? 2 : -1;
  };

  // The cubes of each set, marked by the checker's own covering rule.
  std::vector<std::uint16_t> pos[3], abs[3];  // on, don't-care, off
  for (const pla_row& row : pla.rows) {
    const int set = index_of(row.outputs[output]);
    if (set < 0) continue;
    pos[set].push_back(row.input.pos);
    abs[set].push_back(row.input.abs);
  }
  std::vector<std::uint8_t> in[3];
  for (int set = 0; set < 3; ++set) {
    in[set].assign(size, 0);
    mark_covered(pos[set].data(), abs[set].data(), pos[set].size(), n, in[set].data());
  }

  boolean_function f{n, std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size)};
  for (std::uint32_t m = 0; m < size; ++m) {
    if (in[0][m] && in[2][m]) {
      // Name the later of the first on-set row and the first off-set row through m.
      std::uint64_t first[3] = {0, 0, 0};
      for (const pla_row& row : pla.rows) {
        const int set = index_of(row.outputs[output]);
        if ((set == 0 || set == 2) && first[set] == 0 && covers(row.input, m)) {
          first[set] = row.line;
        }
      }
      const bool off_later = first[2] > first[0];
      throw pla_error(pla.name + " line " + std::to_string(off_later ? first[2] : first[0]) +
                      ": minterm " + std::to_string(m) + " of output " + std::to_string(output) +
                      " is put into the " + (off_later ? "off-set" : "on-set") + ", but line " +
                      std::to_string(off_later ? first[0] : first[2]) + " put it into the " +
                      (off_later ? "on-set" : "off-set"));
    }
    const bool free = in[1][m] || (unclaimed_free && !in[0][m] && !in[2][m]);
    f.dont_care[m] = free;
    f.one[m] = in[0][m] && !free;
  }
  return f;
}

pla_cover pla_cover_of(const pla_file& pla, std::size_t output) {
  check_output(pla, output);
  check_table_width(pla);
  pla_cover cover;
  cover.variables = pla.inputs;
  for (const pla_row& row : pla.rows) {
    if (row.outputs[output] != '1') continue;
    cover.cubes.push_back(row.input);
    cover.lines.push_back(row.line);
  }
  return cover;
}

bool has_pla_extension(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return tail == ".pla";
}
