#include "branch_and_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "cover_heuristics.h"
#include "covering_lp.h"
#include "reductions.h"

using steady = std::chrono::steady_clock;

cover_search::cover_search(const cover_matrix& m, const search_options& options, search_stop& stop,
                           steady::time_point start, std::int64_t product_cost,
                           const std::function<void(const search_progress&)>& progress)
    : m_(m),
      options_(options),
      start_(start),
      product_cost_(product_cost),
      progress_(progress),
      a_(m),
      stop_(stop),
      rounded_(cost_rounding::of(m)),
      dual_(m),
      lagrangian_(m),
      lp_(m),
      work_at_start_(stop.spent()),
      groups_(m),
      row_group_(m.row_cols.size(), 0) {
  best_.on_improve = [this] { report(true); };
}

void cover_search::run() {
  const bool reduced = reduce_here();
  // Reductions keep some optimum, so the bound holds even if they were cut short.
  root_bound_ = a_.cost + rounded_(static_cast<double>(dual_(a_, stop_, &lagrangian_.u)));
  if (stop_.timed_out()) {
    quick_cover(a_, stop_,
                best_);  // the greedy cover would run past the deadline on a large problem
  } else {
    greedy(false);
  }
  if (!reduced || stop_.cut_short() || root_bound_ >= best_.cost) return;
  const double bound = lagrange(options_.root_first);
  root_bound_ = std::max(root_bound_, a_.cost + rounded_(bound));
  if (stop_.cut_short() || root_bound_ >= best_.cost) return;
  if (a_.alive_rows > options_.plain_rows) {
    // Dives with smaller and smaller batches. A fixed number: the cover found must not depend
    // on the clock when the search ends before the deadline.
    for (std::size_t share = options_.dive_first_share;
         share <= options_.dive_last_share && !stop_.stopped(); share *= 2) {
      dive(share);
    }
  }
  // A plain search first, for a good cover; on a large problem it has all the time. Its end
  // is counted in nodes, not seconds, for the same reason.
  if (a_.alive_rows <= options_.plain_rows) stop_.end_phase_after(options_.plain_nodes);
  branch(0);
  if (!stop_.stopped()) return;  // finished: the best cover is a minimum
  if (stop_.cut_short()) return;
  stop_.next_phase();
  // Then products first: passes that only look for a cover of `products` products, from the
  // lower bound up. A pass that finds one goes on to the fewest literals and ends the search;
  // one that finds none proves one more product is needed.
  for (;;) {
    const std::int64_t products = std::max(root_bound_ / product_cost_, proven_products_);
    limit_ = products < best_.cost / product_cost_ ? (products + 1) * product_cost_ : max_cost;
    branch(0);
    if (stop_.cut_short() || limit_ == max_cost || best_.cost < limit_) return;
    proven_products_ = products + 1;
    report(true);
  }
}

std::size_t cover_search::products_bound() const {
  return static_cast<std::size_t>(std::max(root_bound_ / product_cost_, proven_products_));
}

// The exact linear relaxation, at nodes small enough: true when its bound cuts the node. Else
// a cover rounded from it is offered (the columns whole in it, completed greedily), and the
// columns whose reduced costs lift its bound to the ceiling leave.
bool cover_search::relax(int depth) {
  // The tableau of an ancestor serves while it holds every alive row and column: it starts
  // from its last basis. Else a new one, if small enough.
  const bool warm = lp_.holds(a_);
  stop_.charge(a_.row_alive.size() + a_.col_alive.size());
  // In 64 bits on every build: a 32-bit product could wrap and decide otherwise.
  const std::uint64_t entries = std::uint64_t{a_.alive_rows} * lagrangian_.cols.size();
  if (!warm && entries > options_.relaxation_entries) return false;
  // The relaxations together may take a share of the search's work, counted in its units;
  // one that cannot have a few pivots' worth is not started.
  const std::uint64_t spent = stop_.spent() - work_at_start_;
  const std::uint64_t allowed = options_.relaxation_work_first +
                                spent / std::max<std::uint64_t>(1, options_.relaxation_share);
  if (relaxation_work_ + 8 * entries > allowed) return false;
  const std::uint64_t before = stop_.spent();
  const bool ready = warm || lp_.prepare(a_, stop_);
  if (ready) lp_.resolve(a_, stop_, allowed - relaxation_work_);
  relaxation_work_ += stop_.spent() - before;
  if (!ready) return false;
  // Columns may have left this node for not being in a cover below the ceiling: the bound
  // holds for the optimum if it is below the ceiling, and the ceiling does otherwise.
  if (depth == 0) {
    root_bound_ = std::max(
        root_bound_, std::min(a_.cost + rounded_(static_cast<double>(lp_.bound())), ceiling()));
  }
  if (cut(static_cast<double>(lp_.bound()))) return true;
  const std::size_t mark = a_.mark();
  for (index_t c : lagrangian_.cols) {
    if (a_.col_alive[c] && lp_.fraction()[c] >= 1 - 1e-6 && a_.col_count[c] > 0) a_.select(c);
  }
  greedy(false);
  a_.undo(mark);
  stop_.charge(2 * lagrangian_.cols.size());
  for (index_t c : lagrangian_.cols) {
    if (a_.col_alive[c] && cut(static_cast<double>(lp_.bound_with(c)))) a_.remove_col(c);
  }
  return false;
}

bool cover_search::reduce_here() { return reduce(a_, ceiling(), stop_); }

double cover_search::lagrange(const subgradient_schedule& schedule) {
  return lagrangian_.run(a_, schedule, best_, limit_, rounded_, stop_, [this] { greedy(true); });
}

void cover_search::greedy(bool from_lagrangian) {
  greedy_complete(a_, from_lagrangian ? &lagrangian_ : nullptr, product_cost_, stop_, best_);
}

void cover_search::report(bool always) {
  if (!progress_ || best_.cost == max_cost || apart_ > 0) return;
  const double seconds = std::chrono::duration<double>(steady::now() - start_).count();
  if (!always && seconds < last_report_ + 0.5) return;
  last_report_ = seconds;
  const auto products = best_.cost / product_cost_;
  progress_({static_cast<std::size_t>(products),
             static_cast<std::size_t>(best_.cost - products * product_cost_), products_bound(),
             seconds});
}

// A quick way to a good cover of a large problem: fixes a batch of the columns of most
// negative reduced cost at a time (1/share of them), with a short subgradient run between.
void cover_search::dive(std::size_t share) {
  const std::size_t mark = a_.mark();
  while (!stop_.stopped() && reduce_here()) {
    if (a_.alive_rows == 0) {
      best_.keep_if_cheaper(a_.chosen, a_.cost);
      break;
    }
    lagrange(options_.dive);
    greedy(true);
    std::vector<std::pair<double, index_t>> order;
    for (index_t c : lagrangian_.cols) {
      if (a_.col_alive[c] && lagrangian_.red[c] < 0) order.push_back({lagrangian_.red[c], c});
    }
    if (order.empty()) {
      for (index_t c : lagrangian_.cols) {
        if (a_.col_alive[c]) order.push_back({lagrangian_.red[c], c});
      }
    }
    stop_.charge(order.size());
    std::stable_sort(order.begin(), order.end());
    const std::size_t batch = std::max<std::size_t>(1, order.size() / share);
    for (std::size_t i = 0; i < batch && i < order.size(); ++i) {
      if (a_.col_alive[order[i].second]) a_.select(order[i].second);
    }
  }
  a_.undo(mark);
}

// Covers independent groups of rows one at a time, each by its own search with the budget
// the others leave it. Records the union if it beats the ceiling.
void cover_search::solve_apart(const std::vector<std::vector<index_t>>& parts, int depth) {
  const std::vector<double>& u = lagrangian_.u;
  const std::vector<double>& red = lagrangian_.red;
  // The node's Lagrangian bound splits into one bound per group.
  std::vector<double> lower(parts.size(), 0);
  for (index_t g = 0; g < parts.size(); ++g) {
    for (index_t r : parts[g]) {
      row_group_[r] = g;
      lower[g] += u[r];
    }
  }
  for (index_t c = 0; c < a_.col_alive.size(); ++c) {
    if (!a_.col_alive[c] || red[c] >= 0) continue;
    for (index_t r : m_.col_rows[c]) {
      if (a_.row_alive[r]) {
        lower[row_group_[r]] += red[c];
        break;
      }
    }
  }
  stop_.charge(a_.col_alive.size() + a_.row_alive.size());
  std::vector<std::int64_t> floor_lower(parts.size());
  std::int64_t rest = 0;
  for (index_t g = 0; g < parts.size(); ++g) {
    const double safe = lower[g] * (1 - 1e-10) - 1e-6;
    floor_lower[g] = safe > 0 ? static_cast<std::int64_t>(std::floor(safe)) : 0;
    rest += floor_lower[g];
  }
  const std::int64_t top = ceiling();
  const incumbent saved = best_;
  const std::int64_t saved_limit = limit_;
  std::vector<index_t> picked;
  std::int64_t total = a_.cost;
  bool found = true;
  ++apart_;
  for (index_t g = 0; g < parts.size() && found; ++g) {
    rest -= floor_lower[g];
    const std::int64_t budget = top - total - rest;  // the group must cost less
    if (floor_lower[g] >= budget) {
      found = false;
      break;
    }
    const std::size_t mark = a_.mark();
    for (index_t h = 0; h < parts.size(); ++h) {
      if (h == g) continue;
      for (index_t r : parts[h]) {
        if (a_.row_alive[r]) a_.remove_row(r);
      }
    }
    best_.cover.clear();
    best_.cost = a_.cost + budget;
    limit_ = max_cost;
    branch(depth + 1);
    a_.undo(mark);
    if (stop_.stopped() || best_.cost >= a_.cost + budget) {
      found = false;
      break;
    }
    total += best_.cost - a_.cost;
    picked.insert(picked.end(), best_.cover.begin() + static_cast<std::ptrdiff_t>(a_.chosen.size()),
                  best_.cover.end());
  }
  --apart_;
  best_.cover = saved.cover;
  best_.cost = saved.cost;
  limit_ = saved_limit;
  if (found && total < top) {
    std::vector<index_t> cover = a_.chosen;
    cover.insert(cover.end(), picked.begin(), picked.end());
    best_.keep_if_cheaper(std::move(cover), total);
  }
}

// One node: reduce, bound, fix columns by reduced cost, and branch on the row with the
// fewest columns.
void cover_search::branch(int depth) {
  stop_.count_node();
  if ((stop_.nodes() & 63) == 0) report(false);
  if (stop_.should_stop()) return;
  const std::size_t mark = a_.mark();
  for (int round = 0;; ++round) {
    if (!reduce_here()) {
      a_.undo(mark);
      return;
    }
    if (a_.alive_rows == 0) {
      best_.keep_if_cheaper(a_.chosen, a_.cost);
      a_.undo(mark);
      return;
    }
    if (cut(static_cast<double>(dual_(a_, stop_)))) {
      a_.undo(mark);
      return;
    }
    const bool root = depth == 0 && round == 0;
    const double bound = lagrange(root ? options_.root_again : options_.node);
    if (root) root_bound_ = std::max(root_bound_, a_.cost + rounded_(bound));
    const bool relaxed = !stop_.stopped() && !cut(bound) && relax(depth);
    if (stop_.stopped() || cut(bound) || relaxed) {
      a_.undo(mark);
      return;
    }
    greedy(true);
    // A column whose reduced cost lifts the bound to the best cover cannot be in a better
    // one; one whose removal would lift it must be.
    // Both tests are against the bound of the problem as it was before any selection here.
    const std::int64_t base = a_.cost;
    auto cut_from_base = [&](double b) { return base + rounded_(b) >= ceiling(); };
    const std::vector<double>& red = lagrangian_.red;
    stop_.charge(2 * lagrangian_.cols.size());
    bool fixed = false;
    for (index_t c : lagrangian_.cols) {
      if (a_.col_alive[c] && red[c] >= 0 && cut_from_base(bound + red[c])) {
        a_.remove_col(c);
        fixed = true;
      }
    }
    for (index_t c : lagrangian_.cols) {
      if (a_.col_alive[c] && red[c] < 0 && cut_from_base(bound - red[c])) {
        a_.select(c);
        fixed = true;
      }
    }
    if (!fixed || round >= 3) break;
  }
  if (cut(static_cast<double>(dual_(a_, stop_)))) {
    a_.undo(mark);
    return;
  }
  // Independent groups multiply the branches of a single search: solve them apart.
  if (a_.alive_rows > 1) {
    const std::vector<std::vector<index_t>> parts = groups_(a_, stop_);
    if (parts.size() > 1) {
      solve_apart(parts, depth);
      a_.undo(mark);
      return;
    }
  }
  const auto [row, fewest] = a_.row_with_fewest_columns();
  if (fewest == 0) {
    a_.undo(mark);
    return;
  }
  // Ordered by reduced cost. (The columns most in the relaxation first was tried: fewer nodes
  // on some functions, ten times more on others.)
  std::vector<std::pair<double, index_t>> columns;
  for (index_t c : m_.row_cols[row]) {
    if (a_.col_alive[c]) columns.push_back({lagrangian_.red[c], c});
  }
  std::stable_sort(columns.begin(), columns.end());
  for (const auto& column : columns) {
    const index_t c = column.second;
    const std::size_t before = a_.mark();
    a_.select(c);
    branch(depth + 1);
    a_.undo(before);
    if (stop_.stopped()) break;
    // Later branches leave this column out: its covers have all been seen.
    a_.remove_col(c);
  }
  a_.undo(mark);
}
