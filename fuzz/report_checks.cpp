/*
 * Analyses the two texts of one input afresh and compares the report with a finished checker run,
 * printing the broken claim and aborting at the first mismatch. The verdict is compared first,
 * then the products and the list of ones. If the report has a minimum, its counts are recomputed
 * from its cover, which is then tested minterm by minterm against the checker's tables.
 */
#include "report_checks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis.h"

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "report claim broken: %s\n", what);
    std::abort();
  }
}

// A set bit in abs means the variable is absent from the cube, so the clear bits among the lowest
// n are counted: n = 4 with abs = 0101 in binary gives 2.
unsigned literals_of(const cube& c, unsigned n) {
  unsigned count = 0;
  for (unsigned bit = 0; bit < n; ++bit) count += !((c.abs >> bit) & 1);
  return count;
}

}  // namespace

void check_report(std::string_view output_txt, std::string_view input_txt, const test& checker,
                  std::uint64_t budget) {
  analysis_options options;
  options.budget = budget;
  options.time_limit = std::chrono::seconds(20);
  const folder_report report =
      analyse("f", {std::string(output_txt), std::string(input_txt), false, "input.txt"}, options);
  require(report.result == checker.result(), "the report's verdict is the checker's");
  if (checker.too_many_variables()) {
    require(report.products.empty() && !report.minimum, "nothing analysed beyond 16 variables");
    return;
  }
  require(report.products.size() == checker.num_impl, "one report per product");
  for (const product_report& p : report.products) {
    // p.index leads back to the checker's arrays, so this comparison does not rely on the order of
    // the report's products.
    require(p.pos == checker.impl_pos[p.index] && p.abs == checker.impl_abs[p.index],
            "the products are the checker's");
    require(p.implicant == p.covered_zeros.empty(), "an implicant covers no zero");
    require(!p.prime || (p.implicant && p.removable == 0), "a prime is an implicant");
    require(!p.essential || p.prime, "an essential product is prime");
    require((p.removable & p.abs) == 0, "only literals are removable");
    // Exactly the implicants that are not prime must carry an expansion; primes and non-implicants
    // must have none.
    require(p.implicant && !p.prime ? p.expands_to.has_value() : !p.expands_to, "expansions");
  }
  std::uint32_t ones = 0;
  for (std::uint32_t m = 0; m < checker.num_min; ++m) ones += checker.min_one[m];
  require(report.ones.size() == ones, "the ones are the checker's");

  if (!report.minimum) return;
  const minimum_report& minimum = *report.minimum;
  const auto n = static_cast<unsigned>(report.variables);
  require(minimum.cover.size() == minimum.products, "the cover has its product count");
  std::size_t literals = 0;
  for (const cube& c : minimum.cover) literals += literals_of(c, n);
  require(literals == minimum.literals, "the cover has its literal count");
  require(minimum.lower_bound <= minimum.products, "the bound is below the cover found");
  require(!minimum.proven || minimum.lower_bound == minimum.products, "proven: bound reached");
  // With the checks above, this orders three counts: 3 independent ones, bound 4 and 4 products
  // pass, proven or not, but with 5 products proven must be false.
  require(minimum.independent_ones.size() <= minimum.lower_bound, "bound at least the ones");
  for (std::uint32_t m = 0; m < checker.num_min; ++m) {
    bool covered = false;
    for (const cube& c : minimum.cover) covered = covered || covers(c, m);
    if (checker.min_one[m]) require(covered, "the minimum covers every one");
    // Don't-cares meet neither condition, so the cover may include them or leave them out.
    if (!checker.min_one[m] && !checker.min_dc[m]) require(!covered, "the minimum covers no zero");
  }
}
