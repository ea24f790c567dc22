// Fuzz target for the checker alone, run in memory: construction, both readers, the check, the
// listing and the table. Its input is the two files' contents (fuzz_input.h). The checker runs
// once on the two files; then the input goes through every step of `steps` at the bottom, in
// order:
// - check_run: the invariants of the checker's tables and of its console and table output;
// - check_brute_force: well-formed files built from the same bytes must get the verdict of a
//   brute-force evaluation written from the literals of each implicant line.
// Both steps cost at most a fixed budget beyond the checker's linear work, so long inputs do
// not slow the fuzzer down more than the checker does, and an input takes well under a
// millisecond: thousands of runs a second. checker-report's analysis of the same files has its
// own target (report_fuzzer.cpp), which is slower by the nature of its work.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "run_files.h"
#include "test.h"
#include "verdict.h"

namespace {

// The table's text, kept from run to run: a table of 2^16 lines, written afresh into new memory
// at every run, would cost more page faults than the whole run does.
std::string& reused_buffer() {
  static std::string buffer;
  return buffer;
}

// One run of the checker on file contents in memory, with its console text and table. The
// table stays valid until the next run.
struct in_memory_run {
  std::ostringstream console;
  std::string& table = reused_buffer();
  std::unique_ptr<test> checker;

  in_memory_run(std::string_view output_txt, std::string_view input_txt)
      : checker(run_checker(text_source::memory(output_txt), text_source::memory(input_txt),
                            console, table_target::memory(table))) {}
};

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  require(start == text.size(), "every output line ends with a line feed");
  return lines;
}

// At most about this many compare calls per run of the checker: a sample of the table, so that
// a run of the harness costs a few times the checker's own run, not hundreds.
constexpr std::uint64_t compare_budget = 20'000;

// A decimal number as text, counted up one at a time (the table's line numbers, in order).
class decimal_text {
 public:
  std::string_view text() const { return {digits_ + start_, sizeof digits_ - start_}; }
  void increment() {
    std::size_t at = sizeof digits_;
    while (at > start_ && digits_[at - 1] == '9') digits_[--at] = '0';
    if (at == start_) {
      digits_[--start_] = '1';
    } else {
      ++digits_[at - 1];
    }
  }

 private:
  char digits_[12] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
  std::size_t start_ = sizeof digits_ - 1;
};

void append_decimal(std::string& text, std::uint64_t value) {
  char digits[20];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

bool is_flag(std::uint8_t value) { return value == 0 || value == 1; }

void check_invariants(const in_memory_run& run) {
  const test& checker = *run.checker;
  const std::string console_text = run.console.str();
  const std::vector<std::string_view> console = lines_of(console_text);

  require(console.size() == 4 + checker.num_impl, "four lines, then one per implicant");
  require(console[0].rfind("liczba linijek pliku wyjscioweg:", 0) == 0, "line-count line first");
  require(console[1] == "Wczytuje implikanty............", "implicant progress line second");
  require(console[2] == "Wczytuje mintermy..............", "minterm progress line third");
  const std::string_view verdict = console[3];
  require(verdict == verdict_text(checker.result().kind), "the verdict line shows the verdict");
  const bool success = checker.result().kind == verdict_kind::success;
  const bool covered_zero = checker.result().kind == verdict_kind::covered_zero;
  const bool uncovered_one = checker.result().kind == verdict_kind::uncovered_one;
  const bool too_many = checker.result().kind == verdict_kind::too_many_variables;
  for (const std::string_view& line : console) {
    require(line.find("Blad") != 0 || &line == &console[3], "no second verdict");
    require(line.find("Gratulacje") != 0 || &line == &console[3], "no second verdict");
  }

  if (too_many) {
    require(checker.too_many_variables() && checker.num_min == 0, "no table beyond 16 variables");
    require(checker.num_impl == 0 && run.table.empty(), "nothing decoded or written");
    return;
  }
  unsigned n = 0;
  while ((std::uint32_t{1} << n) < checker.num_min) ++n;
  require(n <= max_variables && checker.num_min == std::uint32_t{1} << n, "table size 2^n");
  require(
      checker.impl_pos.size() == checker.num_impl && checker.impl_abs.size() == checker.num_impl,
      "one mask pair per implicant");
  std::string listing_line;
  for (std::size_t i = 0; i < checker.num_impl; ++i) {
    require((checker.impl_pos[i] & checker.impl_abs[i]) == 0, "no bit in both masks");
    require(((checker.impl_pos[i] | checker.impl_abs[i]) >> n) == 0, "no mask bit at n or above");
    listing_line.clear();
    append_decimal(listing_line, i);
    listing_line += ' ';
    append_decimal(listing_line, checker.impl_pos[i]);
    listing_line += ' ';
    append_decimal(listing_line, checker.impl_abs[i]);
    require(console[4 + i] == listing_line, "listing line shows the masks");
  }

  // The covered column against the covering rule, within a budget of compare calls: every
  // stride-th entry (and always the last), the stride odd so that the checked entries run
  // through every residue of the low bits.
  const std::uint64_t calls = std::uint64_t{checker.num_impl} * checker.num_min;
  std::uint64_t stride = (calls + compare_budget - 1) / compare_budget;
  if (stride > 1) stride |= 1;
  if (stride == 0) stride = 1;
  // The table is read line by line against the expected number and flags, in place.
  const std::string_view table = run.table;
  std::size_t at = 0;
  decimal_text number;
  std::uint32_t lowest_failure = checker.num_min;
  for (std::uint32_t m = 0; m < checker.num_min; ++m) {
    require(checker.min_val[m] == m, "min_val[m] = m");
    require(
        is_flag(checker.min_cov[m]) && is_flag(checker.min_dc[m]) && is_flag(checker.min_one[m]),
        "flags hold 0 or 1");
    // Byte by byte: a string comparison per entry would cost more than the checker's line.
    const std::string_view digits = number.text();
    const char line_end[7] = {' ', static_cast<char>('0' + checker.min_dc[m]),
                              ' ', static_cast<char>('0' + checker.min_one[m]),
                              ' ', static_cast<char>('0' + checker.min_cov[m]),
                              '\n'};
    bool same = table.size() - at >= digits.size() + 7;
    for (std::size_t k = 0; same && k < digits.size(); ++k) same = table[at + k] == digits[k];
    at += digits.size();
    for (std::size_t k = 0; same && k < 7; ++k) same = table[at + k] == line_end[k];
    require(same, "one table line per entry, its number, then its flags");
    at += 7;
    number.increment();
    if (m % stride == 0 || m + 1 == checker.num_min) {
      bool covered = false;
      for (std::size_t i = 0; i < checker.num_impl && !covered; ++i)
        covered = checker.compare(i, m);
      require(checker.min_cov[m] == covered, "covered column agrees with the covering rule");
    }
    const bool fails = (checker.min_cov[m] && !checker.min_one[m] && !checker.min_dc[m]) ||
                       (checker.min_one[m] && !checker.min_cov[m]);
    if (fails && lowest_failure == checker.num_min) lowest_failure = m;
  }
  require(at == table.size(), "nothing after the last entry's line");
  if (lowest_failure == checker.num_min) {
    require(success || uncovered_one, "no failing entry: success, or a one beyond the table");
    require(!checker.result().lowest_failing, "no failing entry is named");
  } else {
    require(checker.min_cov[lowest_failure] ? covered_zero : uncovered_one,
            "the lowest failing entry decides the verdict");
    require(checker.result().lowest_failing == lowest_failure, "the lowest failing entry is named");
  }
}

// Bytes of the fuzz input as a source of small random choices; zeros once used up.
class choices {
 public:
  explicit choices(std::string_view bytes) : bytes_(bytes) {}
  unsigned next(unsigned below) {
    const unsigned value = at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0;
    return value % below;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

enum literal { complemented, uncomplemented, absent };

// Builds well-formed files (n <= 10) and compares the verdict with a brute-force evaluation
// of every number against the literals of every line. A listed number may be written with a
// multiple of 65,536 added (up to ten digits): it must read as the same minterm.
void check_against_brute_force(std::string_view bytes) {
  choices choose(bytes);
  const unsigned n = 1 + choose.next(10);
  const unsigned cubes = choose.next(12);
  const std::string line_end = choose.next(2) ? "\r\n" : "\n";
  std::vector<std::vector<literal>> cover(cubes, std::vector<literal>(n));
  std::string output_txt;
  for (auto& cube : cover) {
    for (unsigned k = 0; k < n; ++k) {
      cube[k] = static_cast<literal>(choose.next(3));
      const char letter = static_cast<char>('a' + k % 26);
      output_txt += cube[k] == absent         ? std::string("   ")
                    : cube[k] == complemented ? std::string(" ") + letter + "'"
                                              : std::string(" ") + letter + " ";
    }
    output_txt += line_end;
  }
  const std::uint32_t size = std::uint32_t{1} << n;
  std::vector<unsigned> kind(size);  // 0 zero, 1 one, 2 don't-care
  std::string input_txt;
  for (std::uint32_t m = 0; m < size; ++m) {
    kind[m] = choose.next(4) % 3;
    if (kind[m] == 0) continue;
    const std::uint64_t wraps = choose.next(4) == 3 ? choose.next(256) * 257u : 0;
    input_txt += (kind[m] == 2 ? "x" : "") + std::to_string(m + 65536 * wraps) + line_end;
  }
  if (cover.empty()) output_txt = "";  // then n is 0 for the checker: nothing more to compare

  verdict_kind expected = verdict_kind::success;
  for (std::uint32_t m = 0; m < size && !cover.empty(); ++m) {
    bool covered = false;
    for (const auto& cube : cover) {
      bool contains = true;
      for (unsigned k = 0; k < n; ++k) {
        const bool bit = (m >> (n - 1 - k)) & 1;  // the first variable is the highest bit
        if ((cube[k] == complemented && bit) || (cube[k] == uncomplemented && !bit)) {
          contains = false;
        }
      }
      covered = covered || contains;
    }
    if (covered && kind[m] == 0) {
      expected = verdict_kind::covered_zero;
      break;
    }
    if (!covered && kind[m] == 1) {
      expected = verdict_kind::uncovered_one;
      break;
    }
  }
  in_memory_run run(output_txt, input_txt);
  check_invariants(run);
  if (!cover.empty()) require(run.checker->result().kind == expected, "brute-force verdict");
}

// One fuzz input: its bytes, the two files they stand for and the checker's run on them.
struct fuzz_case {
  std::string_view bytes;
  fuzz_files files;
  const in_memory_run& run;
};

void check_run(const fuzz_case& c) { check_invariants(c.run); }

void check_brute_force(const fuzz_case& c) { check_against_brute_force(c.bytes); }

// The analyses each input goes through, in order; another one is one more entry. The
// brute-force step starts runs of its own, which reuse the table buffer: it comes last.
constexpr void (*steps[])(const fuzz_case&) = {
    check_run,
    check_brute_force,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fuzz_files files = split_input(bytes);
  const in_memory_run run(files.output_txt, files.input_txt);
  const fuzz_case this_case{bytes, files, run};
  for (const auto step : steps) step(this_case);
  return 0;
}
