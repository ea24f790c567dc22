// Fuzz target for the whole checker, run in memory: construction, both readers, the check and
// the report. Its input is the two files' contents, "output.txt" first, separated by the bytes
// "\0INPUT\0" (without them, everything is "output.txt" and "input.txt" is empty). After each
// run it asserts the invariants of the checker's tables and of its console and table output.
// The same bytes then drive a property check: well-formed files built from them must get the
// verdict of a brute-force evaluation written from the literals of each implicant line.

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

#include "report_checks.h"
#include "run_files.h"
#include "test.h"
#include "verdict.h"

namespace {

// One run of the checker on file contents in memory, with its console text and table.
struct in_memory_run {
  std::ostringstream console;
  std::string table;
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

bool is_flag(std::uint8_t value) { return value == 0 || value == 1; }

void check_invariants(const in_memory_run& run) {
  const test& checker = *run.checker;
  const std::string console_text = run.console.str();
  const std::vector<std::string_view> console = lines_of(console_text);
  const std::vector<std::string_view> table = lines_of(run.table);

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
    require(checker.num_impl == 0 && table.empty(), "nothing decoded or written");
    return;
  }
  unsigned n = 0;
  while ((std::uint32_t{1} << n) < checker.num_min) ++n;
  require(n <= max_variables && checker.num_min == std::uint32_t{1} << n, "table size 2^n");
  require(
      checker.impl_pos.size() == checker.num_impl && checker.impl_abs.size() == checker.num_impl,
      "one mask pair per implicant");
  for (std::size_t i = 0; i < checker.num_impl; ++i) {
    require((checker.impl_pos[i] & checker.impl_abs[i]) == 0, "no bit in both masks");
    require(((checker.impl_pos[i] | checker.impl_abs[i]) >> n) == 0, "no mask bit at n or above");
    require(console[4 + i] == std::to_string(i) + " " + std::to_string(checker.impl_pos[i]) + " " +
                                  std::to_string(checker.impl_abs[i]),
            "listing line shows the masks");
  }

  // Checking every entry against every implicant is costly on large inputs: then every
  // 61st entry is checked (and always the first and the last).
  const bool thorough = checker.num_impl * checker.num_min <= 4'000'000;
  require(table.size() == checker.num_min, "one table line per entry");
  std::uint32_t lowest_failure = checker.num_min;
  for (std::uint32_t m = 0; m < checker.num_min; ++m) {
    require(checker.min_val[m] == m, "min_val[m] = m");
    require(
        is_flag(checker.min_cov[m]) && is_flag(checker.min_dc[m]) && is_flag(checker.min_one[m]),
        "flags hold 0 or 1");
    char expected[16];
    char* end = std::to_chars(expected, expected + sizeof expected, m).ptr;
    for (const std::uint8_t flag : {checker.min_dc[m], checker.min_one[m], checker.min_cov[m]}) {
      *end++ = ' ';
      *end++ = static_cast<char>('0' + flag);
    }
    require(table[m] == std::string_view(expected, static_cast<std::size_t>(end - expected)),
            "table line shows the flags");
    if (thorough || m % 61 == 0 || m + 1 == checker.num_min) {
      bool covered = false;
      for (std::size_t i = 0; i < checker.num_impl && !covered; ++i)
        covered = checker.compare(i, m);
      require(checker.min_cov[m] == covered, "covered column agrees with the covering rule");
    }
    const bool fails = (checker.min_cov[m] && !checker.min_one[m] && !checker.min_dc[m]) ||
                       (checker.min_one[m] && !checker.min_cov[m]);
    if (fails && lowest_failure == checker.num_min) lowest_failure = m;
  }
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
// of every number against the literals of every line.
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
    if (kind[m] == 1) input_txt += std::to_string(m) + line_end;
    if (kind[m] == 2) input_txt += "x" + std::to_string(m) + line_end;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view separator("\0INPUT\0", 7);
  const std::size_t split = bytes.find(separator);
  const std::string_view output_txt = bytes.substr(0, split);
  const std::string_view input_txt =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + separator.size());
  const in_memory_run run(output_txt, input_txt);
  check_invariants(run);
  check_report(output_txt, input_txt, *run.checker);
  check_against_brute_force(bytes);
  return 0;
}
