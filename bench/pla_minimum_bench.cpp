// The multi-output minimum of a PLA file: every output together, fewest rows then literals.
//
// Usage: pla_minimum_bench FILE.pla [--budget UNITS] [--limit SECONDS] [--write-lp PATH]
// Prints one line: "rows literals proven lower_bound primes seconds" (proven: yes or no). With
// --write-lp it writes the covering problem (every multi-output prime that covers a one) in
// CPLEX LP form instead, costing BIG per row plus its literals, where BIG exceeds the literals
// of any cover, and prints "BIG".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "multi_output_minimum.h"
#include "pla_file.h"

namespace {

bool write_lp(const multi_output_problem& p, unsigned n, const std::string& path,
              std::size_t& big) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  big = n * p.rows + 1;
  std::vector<std::vector<std::size_t>> by_row(p.rows);
  for (std::size_t c = 0; c < p.covers.size(); ++c) {
    for (const std::uint32_t r : p.covers[c]) by_row[r].push_back(c);
  }
  std::fprintf(out, "\\ rows x %zu + literals\nMinimize\n obj:", big);
  for (std::size_t c = 0; c < p.inputs.size(); ++c) {
    std::fprintf(out, " + %zu x%zu%s", big + literals(p.inputs[c], n), c, c % 8 == 7 ? "\n" : "");
  }
  std::fprintf(out, "\nSubject To\n");
  for (std::size_t r = 0; r < p.rows; ++r) {
    std::fprintf(out, " r%zu:", r);
    for (std::size_t i = 0; i < by_row[r].size(); ++i) {
      std::fprintf(out, " + x%zu%s", by_row[r][i], i % 12 == 11 ? "\n" : "");
    }
    std::fprintf(out, " >= 1\n");
  }
  std::fprintf(out, "Binaries\n");
  for (std::size_t c = 0; c < p.inputs.size(); ++c) {
    std::fprintf(out, " x%zu%s", c, c % 16 == 15 ? "\n" : "");
  }
  std::fprintf(out, "\nEnd\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: pla_minimum_bench FILE.pla [--budget UNITS] [--limit SECONDS] "
                 "[--write-lp PATH]\n");
    return 2;
  }
  search_options options;
  double limit = 60;
  const char* lp = nullptr;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--budget") == 0) {
      options.budget = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--limit") == 0) {
      limit = std::strtod(argv[i + 1], nullptr);
    } else if (std::strcmp(argv[i], "--write-lp") == 0) {
      lp = argv[i + 1];
    }
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<boolean_function> outputs;
  unsigned n = 0;
  try {
    const pla_file pla = read_pla(text, argv[1]);
    n = pla.inputs;
    for (std::size_t k = 0; k < pla.outputs; ++k) outputs.push_back(pla_function(pla, k));
  } catch (const pla_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  if (lp) {
    multi_output_problem problem;
    std::size_t big = 0;
    if (!multi_output_covering_problem(outputs, options, problem) ||
        !write_lp(problem, n, lp, big)) {
      std::fprintf(stderr, "no covering problem: %s\n", problem.why.c_str());
      return 1;
    }
    std::printf("%zu\n", big);
    return 0;
  }
  const auto start = std::chrono::steady_clock::now();
  const multi_output_minimum found = find_multi_output_minimum(
      outputs,
      start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                  std::chrono::duration<double>(limit)),
      {}, options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!found.not_searched.empty()) {
    std::printf("- - no - - %.3f\n", seconds);
    return 0;
  }
  const minimum_result& r = found.result;
  std::printf("%zu %zu %s %zu %zu %.3f\n", r.products, r.literals, r.proven ? "yes" : "no",
              r.lower_bound, r.primes, seconds);
  return 0;
}
