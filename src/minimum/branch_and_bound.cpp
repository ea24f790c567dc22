#include "branch_and_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "branching.h"
#include "column_fixing.h"
#include "cover_heuristics.h"
#include "cover_local_search.h"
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
  best_.on_improve = [this] {
    improved_ = true;
    report(true);
  };
}

void cover_search::run() {
  const bool reduced = reduce_here();
  // Reductions keep some optimum, so the bound holds even if they were cut short.
  root_bound_ = a_.cost + dual_(a_, stop_, &lagrangian_.u);
  if (stop_.end() == search_end::time_limit) {
    quick_cover(a_, stop_,
                best_);  // the greedy cover would run past the deadline on a large problem
  } else {
    greedy(false);
  }
  if (!reduced || stop_.cut_short() || root_bound_ >= best_.cost) return;
  const double bound = lagrange(options_.root_first);
  root_bound_ = std::max(root_bound_, a_.cost + rounded_(bound));
  local_moves_ = a_.alive_rows <= options_.local_search_rows;
  polish();
  if (stop_.cut_short() || root_bound_ >= best_.cost) return;
  if (a_.alive_rows > options_.plain_rows) {
    // Dives with smaller and smaller batches. A fixed number: the cover found must not depend
    // on the clock when the search ends before the deadline.
    for (std::size_t share = options_.dive_first_share;
         share <= options_.dive_last_share && !stop_.stopped(); share *= 2) {
      dive(share);
    }
  }
  // Far from the bound, the local search first: the plain search then starts from its cover.
  if (best_.cost / product_cost_ >= static_cast<std::int64_t>(products_bound()) + 2) {
    local_search(1, 1);
  }
  // A plain search first, for a good cover; on a large problem it has all the time. Its end
  // is counted in nodes, not seconds, for the same reason.
  if (a_.alive_rows <= options_.plain_rows) {
    stop_.end_phase_after(options_.plain_nodes);
    plain_phase_ends_ = true;
  }
  branch(0);
  if (!stop_.stopped()) return;  // finished: the best cover is a minimum
  if (stop_.cut_short()) return;
  stop_.next_phase();
  plain_phase_ = false;
  // Then passes from the root, in rounds whose node counts double. A proof pass looks only for
  // covers of K products, K the proven bound, so that the count row holds "= K - chosen"; one
  // that sees its whole tree has found the fewest literals for K products (a minimum) or proved
  // that K + 1 are needed. An improvement pass looks for any cover cheaper than the best, only
  // with fewer products while the best is two or more above the bound; one that sees its whole
  // tree has proved the best a minimum (or that no cover has fewer products). A round starts
  // with the improvement pass when the best is that far above the bound. Once the best has as
  // few products as the bound, only its literals are left: one pass to the end.
  std::uint32_t round = 1;
  for (std::size_t nodes = options_.pass_nodes;; nodes = std::min(nodes, max_nodes / 4) * 2) {
    // From the second round on, the local search again (with other draws) for a better cover,
    // longer as the rounds grow: about the same share of the work.
    if (++round > 2) {
      local_search(round, std::uint64_t{1} << std::min<std::uint32_t>(round - 2, 20));
    }
    for (int turn = 0; turn < 2; ++turn) {
      const auto proven = static_cast<std::int64_t>(products_bound());
      const std::int64_t best_products = best_.cost / product_cost_;
      if (best_products <= proven) {
        pass(max_cost, max_nodes);
        return;
      }
      const bool far = best_products >= proven + 2;
      const bool improve = (turn == 0) == far;
      const std::int64_t limit = !improve ? (proven + 1) * product_cost_
                                 : far    ? best_products * product_cost_
                                          : max_cost;
      if (improve && far) relaxation_dive();
      if (stop_.cut_short()) return;
      const bool whole_tree = pass(limit, nodes);
      if (stop_.cut_short()) return;
      if (!whole_tree) continue;
      if (limit == max_cost || best_.cost < limit) return;
      proven_products_ = improve ? best_products : proven + 1;
      report(true);
    }
  }
}

// A dive guided by the relaxation: the alive column of the largest fraction joins the cover and
// the relaxation is solved again (warm), until the rows are covered or the relaxation cuts the
// dive. Its covers go to the incumbent; the matrix and the relaxation's basis are left as they
// were.
void cover_search::relaxation_dive() {
  const std::size_t mark = a_.mark();
  const linear_relaxation::saved_basis basis = lp_.save();
  for (int depth = 1; !stop_.stopped(); ++depth) {
    if (!reduce_here()) break;
    if (a_.alive_rows == 0) {
      best_.keep_if_cheaper(a_.chosen, a_.cost);
      break;
    }
    if (!relax(depth) || lp_.infeasible() || cut(lp_.bound())) break;
    round_relaxation(a_, lp_.fraction(), product_cost_, stop_, best_);
    index_t pick = 0;
    double most = 0;
    for (index_t c = 0; c < a_.col_alive.size(); ++c) {
      if (a_.col_alive[c] && lp_.fraction()[c] > most) {
        most = lp_.fraction()[c];
        pick = c;
      }
    }
    stop_.charge(a_.col_alive.size());
    if (most == 0) break;
    a_.select(pick);
  }
  a_.undo(mark);
  lp_.restore(basis);
}

bool cover_search::pass(std::int64_t limit, std::size_t nodes) {
  limit_ = limit;
  if (nodes != max_nodes) stop_.end_phase_after(nodes);
  branch(0);
  const bool whole_tree = !stop_.stopped();
  if (!stop_.cut_short()) stop_.next_phase();
  limit_ = max_cost;
  return whole_tree;
}

std::size_t cover_search::products_bound() const {
  return static_cast<std::size_t>(std::max(root_bound_ / product_cost_, proven_products_));
}

column_count cover_search::count_row() const {
  if (apart_ > 0) return {};  // a group's cover: no count of its own is known
  const auto chosen = static_cast<std::int64_t>(a_.chosen.size());
  column_count count;
  // Every cover has at least the proven number of products; one below the ceiling at most
  // as many as fit under it.
  count.low = static_cast<std::int64_t>(products_bound()) - chosen;
  if (ceiling() != max_cost) count.high = (ceiling() - 1) / product_cost_ - chosen;
  return count;
}

// Solves the linear relaxation at this node, from the last basis while its program holds the
// node, else from a new program of the node's rows and columns. False when too large for it,
// or when the relaxations have spent their share of the work. The plain search below the root
// is left to the Lagrangian on all but small matrices: its greedy covers, new at every node,
// find good covers early. The passes by products, where the proofs are, use it at every node.
bool cover_search::relax(int depth) {
  if (options_.relaxation_rows == 0) return false;
  if (plain_phase_ && depth > 0 && a_.row_alive.size() > options_.plain_relaxation_rows) {
    return false;
  }
  const std::uint64_t allowed =
      options_.relaxation_work_first +
      (stop_.spent() - work_at_start_) / std::max<std::uint64_t>(1, options_.relaxation_share);
  if (relaxation_work_ >= allowed) return false;
  const std::uint64_t before = stop_.spent();
  stop_.charge(a_.row_alive.size() + a_.col_alive.size());
  const bool ready = lp_.holds(a_) || lp_.prepare(a_, options_.relaxation_rows, stop_);
  if (ready) {
    lp_.solve(a_, count_row(), stop_, ceiling() == max_cost ? max_cost : ceiling() - a_.cost,
              allowed - relaxation_work_);
  }
  relaxation_work_ += stop_.spent() - before;
  return ready;
}

bool cover_search::reduce_here() { return reduce(a_, ceiling(), stop_); }

double cover_search::lagrange(const subgradient_schedule& schedule) {
  return lagrangian_.run(a_, schedule, best_, limit_, rounded_, stop_, [this] { greedy(true); });
}

void cover_search::local_search(std::uint32_t seed, std::uint64_t times) {
  if (!local_moves_ || stop_.stopped() || root_bound_ >= best_.cost) return;
  row_weighting_search(m_, std::uint64_t{options_.local_search_steps} * times,
                       options_.local_search_work * times, seed, stop_, best_);
  polish();
}

void cover_search::polish() {
  if (!local_moves_ || !improved_ || apart_ > 0 || stop_.stopped()) return;
  improved_ = false;
  improve_by_moves(m_, stop_, best_);
  improved_ = false;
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
void cover_search::solve_apart(const std::vector<std::vector<index_t>>& parts, int depth,
                               const std::vector<double>& dual) {
  // Any dual y >= 0 of the rows bounds each group by the Lagrangian of its own rows: the sum of
  // its y plus each of its columns' reduced cost where negative (a column's alive rows all lie
  // in one group).
  std::vector<double> lower(parts.size(), 0);
  for (index_t g = 0; g < parts.size(); ++g) {
    for (index_t r : parts[g]) {
      row_group_[r] = g;
      lower[g] += std::max(0.0, dual[r]);
    }
  }
  std::uint64_t work = a_.col_alive.size() + a_.row_alive.size();
  for (index_t c = 0; c < a_.col_alive.size(); ++c) {
    if (!a_.col_alive[c] || a_.col_count[c] == 0) continue;
    double reduced = static_cast<double>(m_.cost[c]);
    index_t group = 0;
    for (index_t r : m_.col_rows[c]) {
      if (!a_.row_alive[r]) continue;
      reduced -= std::max(0.0, dual[r]);
      group = row_group_[r];
    }
    work += m_.col_rows[c].size();
    if (reduced < 0) lower[group] += reduced;
  }
  stop_.charge(work);
  std::vector<std::int64_t> floor_lower(parts.size());
  std::int64_t rest = 0;
  for (index_t g = 0; g < parts.size(); ++g) {
    const double safe = cost_rounding::safe(lower[g]);
    floor_lower[g] = safe > 0 ? static_cast<std::int64_t>(std::floor(safe)) : 0;
    rest += floor_lower[g];
  }
  const std::int64_t top = ceiling();
  const incumbent saved = best_;
  const std::int64_t saved_limit = limit_;
  std::vector<index_t> picked;
  std::int64_t total = a_.cost;
  bool found = true;
  if (apart_++ == 0) best_outside_groups_ = saved.cost;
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

// Reduces, bounds and fixes the node until fixing finds nothing more (a few rounds at most).
// True when the node is closed: no better cover below it, or the search must stop. `relaxed`
// tells whether the relaxation bounded it last (its fractions and duals are then current).
bool cover_search::bound_node(int depth, bool& relaxed) {
  for (int round = 0;; ++round) {
    relaxed = false;
    if (!reduce_here()) return true;
    if (a_.alive_rows == 0) {
      best_.keep_if_cheaper(a_.chosen, a_.cost);
      return true;
    }
    if (cut(dual_(a_, stop_))) return true;
    const bool root = depth == 0 && round == 0;
    const std::int64_t base = a_.cost;
    // The Lagrangian at the root, for its covers; at other nodes where the relaxation does not
    // fit, for the bound.
    double bound = 0;
    if (root) {
      bound = lagrange(options_.root_again);
      root_bound_ = std::max(root_bound_, a_.cost + rounded_(bound));
      if (stop_.stopped() || cut(rounded_(bound))) return true;
      greedy(true);
    }
    if (relax(depth)) {
      relaxed = true;
      if (stop_.stopped()) return true;
      // Columns may have left this node for not being in a cover below the ceiling: the bound
      // holds for the optimum if it is below the ceiling, and the ceiling does otherwise.
      if (depth == 0) {
        root_bound_ = std::max(root_bound_, std::min(base + lp_.bound(), ceiling()));
      }
      if (cut(lp_.bound())) return true;
      round_relaxation(a_, lp_.fraction(), product_cost_, stop_, best_);
      lagrangian_.take(a_, lp_.dual(), lp_.reduced_cost());
      stop_.charge(a_.row_alive.size() + a_.col_alive.size());
      greedy(true);
      if (cut(lp_.bound())) return true;
      if (!fix_by_relaxation(a_, lp_, base, ceiling(), stop_) || round >= 3) return false;
      continue;
    }
    if (!root) {
      bound = lagrange(options_.node);
      if (stop_.stopped() || cut(rounded_(bound))) return true;
      greedy(true);
    }
    if (!fix_by_lagrangian(a_, lagrangian_, bound, base, ceiling(), rounded_, stop_) ||
        round >= 3) {
      return false;
    }
  }
}

// One node: bound it, then split it into independent groups or branch.
void cover_search::branch(int depth) {
  // Once the best cover meets the product bound, or is within a product of it after a few
  // nodes, the plain search gives way to the passes, which settle the product count and the
  // literals with the count row at every node.
  const std::size_t gap_allowed = stop_.nodes() >= options_.plain_nodes_within_one ? 1 : 0;
  // Inside the search of a group, best_ is the group's: the whole search's is kept apart.
  const std::int64_t best_cost = apart_ == 0 ? best_.cost : best_outside_groups_;
  if (plain_phase_ && plain_phase_ends_ && best_cost != max_cost &&
      products_bound() + gap_allowed >= static_cast<std::size_t>(best_cost / product_cost_)) {
    stop_.end_phase_after(0);
  }
  polish();
  stop_.count_node();
  if ((stop_.nodes() & 63) == 0) report(false);
  if (stop_.should_stop()) return;
  const std::size_t mark = a_.mark();
  bool relaxed = false;
  if (bound_node(depth, relaxed) || cut(dual_(a_, stop_))) {
    a_.undo(mark);
    return;
  }
  // Independent groups multiply the branches of a single search: solve them apart.
  if (a_.alive_rows > 1) {
    const std::vector<std::vector<index_t>> parts = groups_(a_, stop_);
    if (parts.size() > 1) {
      solve_apart(parts, depth, relaxed ? lp_.dual() : lagrangian_.u);
      a_.undo(mark);
      return;
    }
  }
  const branching b = choose_branching(a_, relaxed ? &lp_.fraction() : nullptr,
                                       relaxed ? lp_.reduced_cost() : lagrangian_.red, stop_);
  if (b.on_column) {
    const linear_relaxation::saved_basis basis = lp_.save();
    a_.select(b.column);
    branch(depth + 1);
    a_.undo(mark);
    if (!stop_.stopped()) {
      lp_.restore(basis);
      a_.remove_col(b.column);
      branch(depth + 1);
    }
    a_.undo(mark);
    return;
  }
  for (index_t c : b.columns) {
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
