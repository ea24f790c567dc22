// The search for a minimum cover of a matrix: reductions, bounds and quick covers at each
// node, branching on the row with the fewest columns, independent groups of rows solved apart.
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
#include "covering_lp.h"
#include "incumbent.h"
#include "lower_bounds.h"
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
  bool cut(double bound) const { return a_.cost + rounded_(bound) >= ceiling(); }
  bool reduce_here();
  bool relax(int depth);
  double lagrange(const subgradient_schedule& schedule);
  void greedy(bool from_lagrangian);
  void report(bool always);
  void dive(std::size_t share);
  void solve_apart(const std::vector<std::vector<index_t>>& parts, int depth);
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
  dual_bound dual_;
  lagrangian lagrangian_;
  covering_lp lp_;
  std::uint64_t work_at_start_;
  std::uint64_t relaxation_work_ = 0;  // spent by lp_ so far
  row_groups groups_;
  std::int64_t root_bound_ = 0;
  std::int64_t limit_ = max_cost;  // a pass by products: covers must cost less
  std::int64_t proven_products_ = 0;
  int apart_ = 0;  // searches of independent groups under way
  std::vector<index_t> row_group_;
  double last_report_ = 0;
};
