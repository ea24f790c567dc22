#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minimum.h"
#include "pla_check.h"
#include "product_list.h"
#include "removable_together.h"
#include "verdict.h"

// Everything the report says about one submission folder: the checker's verdict, the function,
// every product of the cover with its faults, the failing minterms, the cover's cost against
// the minimum, and what is off in the files' form. Output formats read it; nothing here prints.

// A covered zero and, for the first few covered zeros (those that a report lists), the first
// products that cover it and how many do. The products of every covered zero come from walking
// the products (product_list::covered_zeros, product_list::zero_coverer_counts).
struct covered_zero {
  static constexpr std::size_t products_kept = 20;
  std::uint32_t minterm = 0;
  // For the first products_kept covered zeros only (else empty and 0): the first products_kept
  // products in index order, and the count of all.
  std::vector<std::size_t> products;
  std::size_t product_count = 0;
};

// The minimum search's result (its cover as masks, sorted), with the time it took.
struct minimum_report : minimum_result {
  double seconds = 0;
};

// Whether a file was there to read: a grade says first that a file is missing or empty.
enum class file_state : std::uint8_t { given, empty, missing };

struct folder_report {
  std::string folder;
  // A folder that does not exist or cannot be read: nothing else is filled in.
  std::optional<std::string> folder_error;

  std::string cover_file = "output.txt";       // where the products' line numbers point
  file_state cover_state = file_state::given;  // missing: neither output.txt nor output.pla
  std::string function_file = "input.txt";
  file_state function_state = file_state::given;
  std::uint64_t variables = 0;  // as measured, even beyond the limit
  verdict result;
  std::vector<std::uint32_t> ones;               // table entries listed as a one
  std::vector<std::uint32_t> dont_cares;         // listed as a don't-care and not as a one
  std::vector<std::uint32_t> ones_beyond_table;  // distinct numbers >= 2^n listed as ones
  // The largest number input.txt lists (a one or a don't-care, within the table or not): when
  // it needs more variables than the cover gives, that is the cause of the numbers beyond.
  std::uint32_t largest_listed = 0;
  std::uint32_t zeros = 0;  // table entries listed as neither
  product_list products;
  std::size_t literals = 0;
  std::vector<covered_zero> covered_zeros;
  std::vector<std::uint32_t> uncovered_ones;
  // A wrong cover that is correct when its first variable is taken as the lowest bit of the
  // minterm numbers (the order students most often mix up).
  bool correct_reversed = false;
  // Which redundant implicants can go together, and which only one at a time; nothing when
  // they are too many to weigh.
  std::optional<removable_sets> removable;
  std::optional<minimum_report> minimum;
  // A PLA cover checked against a PLA function by cube algebra (pla_check.h), one entry per output
  // checked; empty unless both came from PLA files.
  std::vector<pla_output_check> outputs;
  // A multi-output cover checked on every output: judged as a PLA, and graded so (its rows and
  // literals, against the multi-output minimum, whose rows drive the outputs in minimum_drives:
  // a '1' or '0' per output, beside each cube of minimum->cover).
  std::optional<pla_cover_judgement> pla_cover;
  std::vector<std::string> minimum_drives;
  // The two files as read, for --write-pla to write them whole.
  std::shared_ptr<const pla_file> function_pla, cover_pla;
  // Why no multi-output minimum was searched for, when none was.
  std::string minimum_not_searched;
  // The function has more inputs than a table holds: `outputs` alone says what was checked, the
  // lists of minterms and products stay empty, and these count the cover's rows and literals.
  bool beyond_tables = false;
  std::size_t cover_rows = 0;
  std::vector<std::string> warnings;
  // Which of the files was read and what was left: the user's choice, not the files' form (the
  // form criterion does not count them).
  std::vector<std::string> notes;
  // The function's own variable count (a PLA function's inputs) when the cover has another: the
  // failures then come from that alone, and a report says so first.
  std::optional<std::uint64_t> function_variables;
  // output.txt read as a person would (intended_cover.h), when it earned warnings about its
  // form: the analysis of that reading against the same function files. Beside the verdict,
  // never in its place.
  std::shared_ptr<const folder_report> intended;
  // That reading found more variables than the checker handles (0: it did not): it cannot tell
  // whether the cover is right, and says so.
  std::size_t intended_variables = 0;
  bool intended_tabs = false;  // that reading took each tab as blanks to the next multiple of 8
};

// The fewest variables that hold every number the function file lists.
inline std::uint64_t listed_variables(const folder_report& r) {
  std::uint64_t n = 0;
  while ((std::uint64_t{r.largest_listed} >> n) != 0) ++n;
  return n;
}

// The function file lists numbers that the cover's variables cannot reach: the cover (its first
// line) gives too few variables, and the table the checker reads is the wrong function.
inline bool too_few_variables(const folder_report& r) {
  return r.function_variables == std::nullopt && r.variables <= 16 &&
         listed_variables(r) > r.variables;
}

// The outputs part speaks for itself (more than one output, or too wide for the tables); a single
// output within the tables is said by the rest of the report.
inline bool outputs_stand_alone(const folder_report& r) {
  return r.outputs.size() > 1 || r.beyond_tables;
}

// What the cover costs: a multi-output cover's rows and their literals (pla_cover_judgement);
// else its products, or beyond the tables the cover file's rows.
inline std::size_t cover_products(const folder_report& r) {
  if (r.pla_cover) return r.pla_cover->products;
  return r.beyond_tables ? r.cover_rows : r.products.size();
}
inline std::size_t cover_literals(const folder_report& r) {
  return r.pla_cover ? r.pla_cover->literals : r.literals;
}
