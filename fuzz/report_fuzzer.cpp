// Fuzz target for checker-report's analysis: it decodes the two files of the input (fuzz_input.h)
// as the checker does, and must agree with the checker's run on them and keep every claim it
// makes (report_checks.h). Two limits keep it at a few hundred inputs a second:
// - the exact minimum gets a search of 500,000 units of work (about a millisecond at full speed,
//   the same wherever it runs, so that a finding replays exactly): the analysis around it (the
//   products' facts, the lists, the minimum's first cover and bounds) is what runs on every input,
//   and a longer search would spend most of each run in the search alone;
// - functions of at most 12 variables: the analysis walks lattices of 3^(n-6) words whatever
//   the cover, which under the fuzzer's instrumentation costs over 10 ms at 16 variables and
//   under 0.2 ms at 12, and every lattice step that 16 variables take, 12 take too, only fewer
//   times. Larger functions still meet the same checks in the test suite: its replay of this
//   corpus and the checker's (built with REPORT_FUZZ_ANY_VARIABLES) lifts the limit.
// - the same bound on the function's reading as a person would: a cover with form warnings is
//   read again against a function of the fewest variables that hold every number input.txt
//   lists, so one number of 4,096 or more (any mutation of digits makes one) would take that
//   second analysis to up to 16 variables past the first limit, 20 times the cost of the rest.
// The minimum's own correctness at length is the minimum's tests' business.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "function_file.h"
#include "fuzz_input.h"
#include "report_checks.h"
#include "run_files.h"
#include "test.h"

namespace {

#ifdef REPORT_FUZZ_ANY_VARIABLES
constexpr unsigned max_variables_here = max_variables;
#else
constexpr unsigned max_variables_here = 12;
#endif

constexpr std::uint64_t search_budget = 500'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_files files = split_input(std::string_view(reinterpret_cast<const char*>(data), size));
  std::ostringstream console;
  std::string table;
  const std::unique_ptr<test> checker =
      run_checker(text_source::memory(files.output_txt), text_source::memory(files.input_txt),
                  console, table_target::memory(table));
  if (!checker->too_many_variables() && checker->num_min > std::uint32_t{1} << max_variables_here) {
    return 0;
  }
#ifndef REPORT_FUZZ_ANY_VARIABLES
  bool small_numbers = true;
  read_function_file(text_reader(files.input_txt), [&](const minterm_line& line) {
    small_numbers = small_numbers && line.number < (std::uint32_t{1} << max_variables_here);
  });
  if (!small_numbers) return 0;
#endif
  check_report(files.output_txt, files.input_txt, *checker, search_budget);
  return 0;
}
