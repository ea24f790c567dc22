// The exact minimum cover on random functions, printed as Markdown tables.
// Usage: minimum_bench [--limit SECONDS] [--budget UNITS] [--min-vars N] [--max-vars N]
//                      [--seeds K | --seed S] [--verbose] [--digest] [--primes-time]
//                      [--write-lp DIR]
//                      [--relaxation-rows N] [--plain-rows N] [--plain-nodes N]
//                      [--plain-relaxation-rows N] [--local-search-steps N]
//                      [--local-search-work UNITS] [--local-search-rows N] [--pla FILE
//                      --output K]
// Primes alone at 16 variables come first when --max-vars is 16. Then one row per function:
// small ones should be proven; large ones run to the limit, and the gap column compares the
// best cover with the proven lower bound. --digest adds a hash of each cover, so that two
// builds of the search can be compared function by function (with the node counts).
// --primes-time adds the time of the primes alone, computed once more before the search.
// --write-lp writes each function's covering problem (all its primes, the same weighted cost)
// to DIR/n<N>_s<SEED>.lp for a general integer-programming solver, and searches nothing.
// --pla FILE --output K takes output K of a PLA file (type fd, at most 16 inputs) instead of
// random functions: one row, n = its inputs, seed = K.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "minimum.h"
#include "random_function.h"

namespace {

using steady = std::chrono::steady_clock;

struct random_case {
  boolean_function f;
  std::size_t ones = 0, dont_cares = 0;
};

// Ones 20-60 %, don't-cares 0-25 % of the minterms, from a fixed seed.
// Given percentages override the drawn ones.
random_case make_case(unsigned n, unsigned seed, unsigned ones = 0, unsigned dont_cares = 0) {
  std::mt19937 random(seed * 1000u + n);
  unsigned one_percent = 20 + static_cast<unsigned>(random() % 41);
  unsigned dc_percent = static_cast<unsigned>(random() % 26);
  if (ones != 0) {
    one_percent = ones;
    dc_percent = dont_cares;
  }
  random_case c;
  c.f = random_function(n, random, one_percent, dc_percent);
  for (std::size_t m = 0; m < c.f.one.size(); ++m) {
    c.ones += c.f.one[m];
    c.dont_cares += c.f.dont_care[m];
  }
  return c;
}

// Output `output` of a PLA (type fd: an output's 1 puts the row's cube in the ones, - in the
// don't-cares; a one that is also a don't-care is a don't-care). Rows may go on in the next
// line; whatever comes before .i (a title) is skipped. False when unreadable or too wide.
bool pla_case(const char* path, unsigned output, random_case& c) {
  std::FILE* in = std::fopen(path, "r");
  if (!in) return false;
  unsigned inputs = 0, outputs = 0;
  std::string symbols, line;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, in)) {
    line = buffer;
    if (line[0] == '.') {
      if (line.compare(0, 3, ".i ") == 0) inputs = static_cast<unsigned>(std::atoi(&line[3]));
      if (line.compare(0, 3, ".o ") == 0) outputs = static_cast<unsigned>(std::atoi(&line[3]));
      continue;
    }
    if (inputs == 0) continue;
    for (char ch : line) {
      if (ch == '#') break;
      if (std::strchr("01-~2", ch)) symbols += ch;
    }
  }
  std::fclose(in);
  if (inputs == 0 || inputs > 16 || output >= outputs) return false;
  c.f.variables = inputs;
  c.f.one.assign(std::size_t{1} << inputs, 0);
  c.f.dont_care.assign(std::size_t{1} << inputs, 0);
  const std::size_t width = inputs + outputs;
  for (std::size_t row = 0; row + width <= symbols.size(); row += width) {
    const char mark = symbols[row + inputs + output];
    if (mark != '1' && mark != '-' && mark != '2') continue;
    std::uint32_t pos = 0, abs = 0;
    for (unsigned k = 0; k < inputs; ++k) {
      const char ch = symbols[row + k];
      const std::uint32_t bit = std::uint32_t{1} << (inputs - 1 - k);
      if (ch == '1') pos |= bit;
      if (ch == '-' || ch == '2') abs |= bit;
    }
    for (std::uint32_t free = abs;; free = (free - 1) & abs) {
      (mark == '1' ? c.f.one : c.f.dont_care)[pos | free] = 1;
      if (free == 0) break;
    }
  }
  c.ones = c.dont_cares = 0;
  for (std::size_t m = 0; m < c.f.one.size(); ++m) {
    if (c.f.dont_care[m]) c.f.one[m] = 0;
    c.ones += c.f.one[m];
    c.dont_cares += c.f.dont_care[m];
  }
  return true;
}

double seconds_since(steady::time_point start) {
  return std::chrono::duration<double>(steady::now() - start).count();
}

// FNV-1a over the cover's cubes: equal covers, equal digests.
std::uint64_t cover_digest(const std::vector<cube>& cover) {
  std::uint64_t h = 14695981039346656037ull;
  for (const cube& c : cover) {
    for (const std::uint16_t half : {c.pos, c.abs}) {
      h = (h ^ half) * 1099511628211ull;
    }
  }
  return h;
}

const char* end_name(search_end end) {
  switch (end) {
    case search_end::finished:
      return "finished";
    case search_end::budget:
      return "budget";
    case search_end::time_limit:
      return "time limit";
  }
  return "";
}

// The covering problem in CPLEX LP format: one binary per prime, costing BIG per product plus
// its literals, where BIG = n * ones + 1 exceeds the literals of any cover (products first);
// one row per one, covered by at least one prime.
bool write_lp(const random_case& c, const std::string& path) {
  const unsigned n = c.f.variables;
  const std::vector<cube> primes = prime_implicants(c.f);
  std::vector<std::vector<std::size_t>> covering(c.f.one.size());
  for (std::size_t p = 0; p < primes.size(); ++p) {
    for (std::uint32_t free = primes[p].abs;; free = (free - 1) & primes[p].abs) {
      covering[primes[p].pos | free].push_back(p);
      if (free == 0) break;
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  const std::size_t big = n * c.ones + 1;
  std::fprintf(out, "\\ products x %zu + literals\nMinimize\n obj:", big);
  for (std::size_t p = 0; p < primes.size(); ++p) {
    std::fprintf(out, " + %zu x%zu%s", big + literals(primes[p], n), p, p % 8 == 7 ? "\n" : "");
  }
  std::fprintf(out, "\nSubject To\n");
  for (std::size_t m = 0; m < c.f.one.size(); ++m) {
    if (!c.f.one[m]) continue;
    std::fprintf(out, " r%zu:", m);
    for (std::size_t i = 0; i < covering[m].size(); ++i) {
      std::fprintf(out, " + x%zu%s", covering[m][i], i % 12 == 11 ? "\n" : "");
    }
    std::fprintf(out, " >= 1\n");
  }
  std::fprintf(out, "Binaries\n");
  for (std::size_t p = 0; p < primes.size(); ++p) {
    std::fprintf(out, " x%zu%s", p, p % 16 == 15 ? "\n" : "");
  }
  std::fprintf(out, "\nEnd\n");
  return std::fclose(out) == 0;
}

long peak_rss_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  double limit = 60;
  search_options options;
  unsigned min_vars = 4;
  unsigned max_vars = 16;
  unsigned first_seed = 1;
  unsigned seeds = 5;
  bool verbose = false;
  bool digest = false, primes_time = false;
  const char* lp_folder = nullptr;
  const char* pla = nullptr;
  unsigned pla_output = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) {
      verbose = true;
      continue;
    }
    if (std::strcmp(argv[i], "--primes-time") == 0) {
      primes_time = true;
      continue;
    }
    if (std::strcmp(argv[i], "--digest") == 0) {
      digest = true;
      continue;
    }
    if (i + 1 == argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return 2;
    }
    if (std::strcmp(argv[i], "--limit") == 0) {
      limit = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--budget") == 0) {
      options.budget = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--pla") == 0) {
      pla = argv[++i];
    } else if (std::strcmp(argv[i], "--output") == 0) {
      pla_output = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--plain-nodes") == 0) {
      options.plain_nodes = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--plain-rows") == 0) {
      options.plain_rows = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--local-search-steps") == 0) {
      options.local_search_steps = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--local-search-rows") == 0) {
      options.local_search_rows = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--local-search-work") == 0) {
      options.local_search_work = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--plain-relaxation-rows") == 0) {
      options.plain_relaxation_rows =
          static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--relaxation-rows") == 0) {
      options.relaxation_rows = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--write-lp") == 0) {
      lp_folder = argv[++i];
    } else if (std::strcmp(argv[i], "--min-vars") == 0) {
      min_vars = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--max-vars") == 0) {
      max_vars = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      first_seed = static_cast<unsigned>(std::atoi(argv[++i]));
      seeds = 1;
    } else if (std::strcmp(argv[i], "--seeds") == 0) {
      seeds = static_cast<unsigned>(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: minimum_bench [--limit S] [--budget UNITS] [--min-vars N] [--max-vars "
                   "N] [--seeds K | --seed S] "
                   "[--verbose] [--digest] [--primes-time] [--write-lp DIR] [--relaxation-rows N] "
                   "[--plain-rows N] [--plain-nodes N] [--plain-relaxation-rows N] "
                   "[--local-search-steps N] [--local-search-work UNITS] [--local-search-rows N] "
                   "[--pla FILE --output K]\n");
      return 2;
    }
  }
  random_case from_pla;
  if (pla) {
    if (!pla_case(pla, pla_output, from_pla)) {
      std::fprintf(stderr, "cannot read output %u of %s (at most 16 inputs)\n", pla_output, pla);
      return 1;
    }
    min_vars = max_vars = from_pla.f.variables;
    first_seed = pla_output;
    seeds = 1;
  }
  auto case_of = [&](unsigned n, unsigned seed) { return pla ? from_pla : make_case(n, seed); };

  if (lp_folder) {
    for (unsigned n = min_vars; n <= max_vars; ++n) {
      for (unsigned seed = first_seed; seed < first_seed + seeds; ++seed) {
        const std::string path =
            std::string(lp_folder) + "/n" + std::to_string(n) + "_s" + std::to_string(seed) + ".lp";
        if (!write_lp(case_of(n, seed), path)) {
          std::fprintf(stderr, "cannot write %s\n", path.c_str());
          return 1;
        }
      }
    }
    return 0;
  }

  // Primes alone first, so that the peak memory is theirs. Seed 0: ones 50 %, don't-cares 25 %,
  // many primes.
  if (max_vars >= 16 && !pla) {
    std::printf("| primes only, 16 variables | seed | ones | dc | primes | seconds | peak MiB |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (unsigned seed = 0; seed <= 3; ++seed) {
      const random_case c = seed == 0 ? make_case(16, 0, 50, 25) : make_case(16, seed);
      const steady::time_point start = steady::now();
      const std::size_t primes = prime_implicants(c.f).size();
      std::printf("| | %u | %zu | %zu | %zu | %.2f | %ld |\n", seed, c.ones, c.dont_cares, primes,
                  seconds_since(start), peak_rss_mib());
      std::fflush(stdout);
    }
    std::printf("\n");
  }

  std::printf(
      "\n| n | seed | ones | dc | primes | essentials | products | literals | lower bound "
      "| gap | proven | nodes | work (M) | stopped by | seconds |%s%s\n",
      primes_time ? " primes alone, s |" : "", digest ? " cover digest |" : "");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|%s%s\n",
              primes_time ? "---|" : "", digest ? "---|" : "");
  for (unsigned n = min_vars; n <= max_vars; ++n) {
    for (unsigned seed = first_seed; seed < first_seed + seeds; ++seed) {
      const random_case c = case_of(n, seed);
      // The primes alone first, timed apart: a solver given the covering problem does not pay
      // for them.
      double primes_seconds = 0;
      if (primes_time) {
        const steady::time_point primes_start = steady::now();
        prime_implicants(c.f);
        primes_seconds = seconds_since(primes_start);
      }
      const steady::time_point start = steady::now();
      const auto deadline = start + std::chrono::duration_cast<steady::duration>(
                                        std::chrono::duration<double>(limit));
      // With --verbose, the search's progress goes to standard error.
      const minimum_result r = find_minimum(
          c.f, deadline,
          [&](const search_progress& p) {
            if (verbose) {
              std::fprintf(stderr, "  %.2f s: %zu products, %zu literals, bound %zu\n", p.seconds,
                           p.best_products, p.best_literals, p.lower_bound);
            }
          },
          options);
      const double seconds = seconds_since(start);
      const double gap = r.lower_bound == 0
                             ? 0
                             : 100.0 * static_cast<double>(r.products - r.lower_bound) /
                                   static_cast<double>(r.lower_bound);
      std::printf(
          "| %u | %u | %zu | %zu | %zu | %zu | %zu | %zu | %zu | %.1f%% | %s | %zu | %.0f | %s | "
          "%.3f |",
          n, seed, c.ones, c.dont_cares, r.primes, r.essential_primes, r.products, r.literals,
          r.lower_bound, gap, r.proven ? "yes" : "no", r.nodes, static_cast<double>(r.work) / 1e6,
          end_name(r.stopped_by), seconds);
      if (primes_time) std::printf(" %.3f |", primes_seconds);
      if (digest) {
        std::printf(" %016llx |", static_cast<unsigned long long>(cover_digest(r.cover)));
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
