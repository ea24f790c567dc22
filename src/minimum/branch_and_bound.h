// The search for a minimum cover of a matrix. Its steps, one file each:
//   stop        search_stop.h        the work budget (every step charges it), phases ended by
//                                    node counts, the clock as a safety cap
//   reduce      reductions.h         essential columns, dominated rows and columns
//   bound       dual_ascent_bound.h  a quick heuristic dual, tried first at every node
//               lagrangian_bound.h   subgradient multipliers: the root's covers and dives, and
//                                    the plain search's nodes on larger matrices
//               linear_relaxation.h  the exact LP bound (bounded dual simplex, warm-started,
//               basis_inverse.h      its basis as a sparse LU with updates) at every node of
//                                    the passes, with the product-count row
//               cost_rounding.h      real-valued bounds into whole cost units
//   fixing      column_fixing.h      columns in or out because a bound proves it
//   heuristics  cover_heuristics.h   greedy covers, rounding of the relaxation, quick covers
//                                    (and relaxation_dive here: columns in by their fraction)
//               cover_local_search.h moves around each new best cover: one column in, those
//                                    it makes redundant out
//   branching   branching.h          a fractional column in then out, or a row's columns
//   groups      row_groups.h         independent groups of rows, solved apart
//   incumbent   incumbent.h          the best cover so far
// A node (branch): reduce, bound (dual ascent, then the relaxation or the Lagrangian), offer a
// cover, fix columns, repeat while fixing finds any (a few rounds); then split into groups or
// branch. The phases (run): bounds and covers at the root, dives on large problems, a plain
// search of a number of nodes, then rounds of passes from the root whose node counts double:
// a proof pass looks only for a cover of K products, K the lower bound, so that the count row
// "K - chosen more columns" holds; an improvement pass for a cover cheaper than the best (with
// fewer products while the best is two or more above the bound).
//
// Invariant: at every node, each cover cheaper than the ceiling (the incumbent's cost, or a
// pass's limit) that extends the chosen columns uses alive columns only; a node whose chosen
// cost plus a lower bound reaches the ceiling holds none and is cut. So when the search ends
// by itself the incumbent is a minimum.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "active_matrix.h"
#include "cost_rounding.h"
#include "dual_ascent_bound.h"
#include "incumbent.h"
#include "lagrangian_bound.h"
#include "linear_relaxation.h"
#include "minimum.h"
#include "row_groups.h"
#include "search_stop.h"

class cover_search {
 public:
  // `stop` is shared with the phases before (its budget counts their work too).
  cover_search(const cover_matrix& m, const search_options& options, search_stop& stop,
               std::chrono::steady_clock::time_point start, std::int64_t product_cost,
               const std::function<void(const search_progress&)>& progress);
  cover_search(const cover_search&) = delete;
  cover_search& operator=(const cover_search&) = delete;

  // Runs the whole search, until done or stopped.
  void run();

  // A proven lower bound on the number of products.
  std::size_t products_bound() const;
  const std::vector<index_t>& best() const { return best_.cover; }
  std::size_t nodes() const { return stop_.nodes(); }

 private:
  // The cost a cover must stay below to matter: the best so far, or the pass's limit.
  std::int64_t ceiling() const { return std::min(best_.cost, limit_); }
  // A node whose chosen cost plus `bound` (whole units) reaches the ceiling holds no better cover.
  bool cut(std::int64_t bound) const { return a_.cost + bound >= ceiling(); }
  // How many more columns a cover below the ceiling chooses, when the passes by products say.
  column_count count_row() const;
  // A search from the root for covers cheaper than `limit` (and the best), of at most `nodes`
  // nodes: true when it saw its whole tree. Then no cover below the limit is cheaper than the
  // best.
  bool pass(std::int64_t limit, std::size_t nodes);
  void relaxation_dive();
  static constexpr std::size_t max_nodes = std::numeric_limits<std::size_t>::max();
  bool reduce_here();
  bool bound_node(int depth, bool& relaxed);
  bool relax(int depth);
  double lagrange(const subgradient_schedule& schedule);
  void greedy(bool from_lagrangian);
  // The local search around the best cover, when it changed since the last one (and is the
  // whole search's, not a group's).
  void polish();
  // The row-weighting local search from the best cover (its draws from `seed`, `times` the
  // options' exchanges and work), then the moves around its result.
  void local_search(std::uint32_t seed, std::uint64_t times);
  void report(bool always);
  void dive(std::size_t share);
  void solve_apart(const std::vector<std::vector<index_t>>& parts, int depth,
                   const std::vector<double>& dual);
  void branch(int depth);

  const cover_matrix& m_;
  const search_options& options_;
  std::chrono::steady_clock::time_point start_;
  std::int64_t product_cost_;
  const std::function<void(const search_progress&)>& progress_;
  active_matrix a_;
  search_stop& stop_;
  incumbent best_;
  cost_rounding rounded_;
  dual_ascent_bound dual_;
  lagrangian_bound lagrangian_;
  linear_relaxation lp_;
  std::uint64_t work_at_start_;
  std::uint64_t relaxation_work_ = 0;  // spent by lp_ so far
  row_groups groups_;
  std::int64_t root_bound_ = 0;
  std::int64_t limit_ = max_cost;  // a pass by products: covers must cost less
  std::int64_t proven_products_ = 0;
  bool plain_phase_ = true;                      // the search before the passes by products
  bool plain_phase_ends_ = false;                // by a node count (else it is the whole search)
  int apart_ = 0;                                // searches of independent groups under way
  std::int64_t best_outside_groups_ = max_cost;  // the best cover's cost while apart_ > 0
  std::vector<index_t> row_group_;
  double last_report_ = 0;
  bool improved_ = false;     // a better cover since the last polish
  bool local_moves_ = false;  // the local searches run (the root is small enough)
};
