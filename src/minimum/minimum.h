// The exact minimum sum of products of a Boolean function with don't-cares: prime implicants
// and a minimum cover of the ones by primes (fewest products, then fewest literals).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "cube.h"

// The prime implicants of ones + don't-cares that cover at least one one (primes covering only
// don't-cares never help a cover and are left out), in increasing order of (abs, pos).
std::vector<cube> prime_implicants(const boolean_function& f);

// What ended the search: it finished (the cover is a minimum), it spent its work budget (the
// same result on any machine), or the clock cut it first (the result depends on the machine's
// speed and load).
enum class search_end { finished, budget, time_limit };

struct minimum_result {
  std::vector<cube> cover;   // covers every one and no zero; sorted by (abs, pos)
  std::size_t products = 0;  // cover.size()
  std::size_t literals = 0;  // total literals of cover
  // products is the fewest of any correct sum of products, and literals the fewest among covers
  // with that many products.
  bool proven = false;
  // A proven lower bound on the number of products (== products when proven); never below
  // independent_ones.size().
  std::size_t lower_bound = 0;
  // Ones no two of which lie in a common prime implicant (a greedy maximal set, sorted).
  std::vector<std::uint16_t> independent_ones;
  std::size_t primes = 0;  // prime implicants considered (those covering a one)
  std::size_t essential_primes = 0;
  search_end stopped_by = search_end::finished;
  // The deadline cut the search: another machine may reach another result.
  bool timed_out() const { return stopped_by == search_end::time_limit; }
  std::size_t nodes = 0;   // branch-and-bound nodes visited (for benchmarks)
  std::uint64_t work = 0;  // units of the budget spent
};

// One run of subgradient steps on the Lagrange multipliers of the covering problem.
struct subgradient_schedule {
  int max_iterations;
  double step_factor;   // the first step's share of the gap to the target
  int patience;         // iterations without progress before the step is halved
  int heuristic_every;  // > 0: a greedy cover every so many iterations, and no early cut
};

// The search's tunables. Each changes the speed, none the minimum found when the search
// finishes; the defaults are what the benchmark found best.
struct search_options {
  subgradient_schedule root_first{3000, 2.0, 30, 10};  // the first bound at the root
  subgradient_schedule root_again{300, 2.0, 30, 10};   // later, from good multipliers
  // Better converged bounds at the nodes pay for themselves in fewer nodes.
  subgradient_schedule node{150, 0.5, 10, 0};
  subgradient_schedule dive{30, 0.5, 5, 0};  // between the batches of a dive
  // Above this many rows the passes by products rarely finish: the search dives for a cover
  // (with batches of 1/first_share up to 1/last_share of the columns), then goes on plainly.
  std::size_t plain_rows = 1500;
  std::size_t dive_first_share = 10, dive_last_share = 40;
  // The exact linear relaxation bounds the nodes of problems of at most this many rows (by
  // default of any size); 0 leaves every node to the Lagrangian bound.
  std::size_t relaxation_rows = std::numeric_limits<std::size_t>::max();
  // Its solves together take at most relaxation_work_first units plus 1/relaxation_share of the
  // search's work; past that a node is bounded by the Lagrangian, whose covers a search cut by
  // the budget needs.
  std::uint64_t relaxation_work_first = 50'000'000;
  std::uint64_t relaxation_share = 1;
  // Nodes of the plain search before the passes by products, on smaller problems; it gives
  // way earlier once its best cover meets the product bound, or comes within one product of it
  // after plain_nodes_within_one nodes.
  std::size_t plain_nodes = 1000;
  std::size_t plain_nodes_within_one = 2;
  // Its nodes below the root are bounded by the relaxation too on matrices of at most this many
  // rows, where a warm solve costs less than the subgradient steps.
  std::size_t plain_relaxation_rows = 600;
  // The row-weighting local search for covers with fewer products ends this many exchanges
  // after its last better cover (0: no search), or after this much work. On larger problems (alive
  // rows at the root) it finds nothing within that work: there neither it nor the moves
  // around each new best cover run.
  std::size_t local_search_steps = 50'000;
  std::uint64_t local_search_work = 300'000'000;
  std::size_t local_search_rows = 1200;
  // Nodes of each pass of the first round after the plain search (they double every round).
  std::size_t pass_nodes = 500;
  // The work the whole search may do, primes included, in units of about one cube of the
  // lattice or one entry of the covering matrix touched: about a second for a random
  // 12-variable function on an ordinary desktop processor.
  std::uint64_t budget = default_budget;
  static constexpr std::uint64_t default_budget = 700'000'000;
};

// Handed from time to time to the caller during a long search.
struct search_progress {
  std::size_t best_products, best_literals, lower_bound;
  double seconds;
};

// The cover with the fewest products, and among those the fewest literals; don't-cares are free.
// Deterministic whenever the search ends before the deadline: by finishing, or by spending
// options.budget. Stopped early, it returns the best cover found so far (always correct) with
// proven == false, and says what stopped it. `progress` (may be empty) is
// called when the best cover improves and from time to time during a long search.
minimum_result find_minimum(const boolean_function& f,
                            std::chrono::steady_clock::time_point deadline,
                            const std::function<void(const search_progress&)>& progress = {},
                            const search_options& options = {});
