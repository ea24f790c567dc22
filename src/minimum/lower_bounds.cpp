/*
 * Turns multipliers on the rows into lower bounds for the remaining cover. A greedy pass in
 * integers gives a quick bound and can write its row values out as starting multipliers, which
 * subgradient steps then improve from whatever u holds. The real-valued result passes through the
 * rounding before it is compared with the ceiling. Both bounds read the alive rows and columns and
 * charge their work to the caller's stop.
 */
#include "lower_bounds.h"

#include <algorithm>
#include <cmath>

cost_rounding cost_rounding::of(const cover_matrix& m) {
  cost_rounding r;
  // An empty matrix keeps both costs at 1, so the later division by the dearest cost stays
  // defined.
  if (!m.cost.empty()) {
    r.min_col_cost = *std::min_element(m.cost.begin(), m.cost.end());
    r.max_col_cost = *std::max_element(m.cost.begin(), m.cost.end());
  }
  return r;
}

std::int64_t cost_rounding::operator()(double bound) const {
  if (bound <= 0) return 0;
  const double safe = bound * (1 - 1e-10) - 1e-6;  // rounding errors of the sums
  const auto whole = static_cast<std::int64_t>(std::ceil(safe));
  const auto columns =
      static_cast<std::int64_t>(std::ceil(safe / static_cast<double>(max_col_cost)));
  // With costs from 5 to 6, a bound of 7 needs at least two columns, so it becomes 10.
  return std::max(whole, columns * min_col_cost);
}

// Each row takes the smallest slack left among its alive columns, so no column is ever charged
// beyond its cost. If row one has columns costing 3 and 5, it takes 3; a second row with only the
// latter takes the remaining 2, total 5.
std::int64_t dual_bound::operator()(const active_matrix& a, search_stop& stop,
                                    std::vector<double>* seed) {
  ++stamp_;
  std::int64_t total = 0;
  std::uint64_t work = a.row_alive.size();
  for (index_t r : a.alive_rows_by_count()) {
    work += 2 * a.matrix.row_cols[r].size();
    std::int64_t y = std::numeric_limits<std::int64_t>::max();
    for (index_t c : a.matrix.row_cols[r]) {
      if (!a.col_alive[c]) continue;
      if (stamp_of_[c] != stamp_) {
        stamp_of_[c] = stamp_;
        slack_[c] = a.matrix.cost[c];
      }
      y = std::min(y, slack_[c]);
    }
    // A row that no alive column covers (fixing can leave one) makes the node infeasible, which
    // the search finds by itself; here it adds nothing, so that the bound stays sound and finite.
    if (y == std::numeric_limits<std::int64_t>::max()) y = 0;
    // Written before the skip below, so a row that adds nothing still overwrites an old
    // multiplier.
    if (seed) (*seed)[r] = y > 0 ? static_cast<double>(y) : 0.0;
    if (y <= 0) continue;
    total += y;
    for (index_t c : a.matrix.row_cols[r]) {
      if (a.col_alive[c]) slack_[c] -= y;
    }
  }
  stop.charge(work);
  return total;
}

lagrangian::lagrangian(const cover_matrix& m)
    : u(m.row_cols.size(), 0), red(m.col_rows.size(), 0), row_local_(m.row_cols.size(), 0) {}

double lagrangian::run(const active_matrix& a, subgradient_schedule schedule,
                       const incumbent& best_cover, std::int64_t limit,
                       const cost_rounding& rounded, search_stop& stop,
                       const std::function<void()>& heuristic) {
  const cover_matrix& m = a.matrix;
  // Evaluated at each call, so a change to best_cover during the run takes effect at once.
  const auto ceiling = [&] { return std::min(best_cover.cost, limit); };
  const auto cut = [&](double bound) { return a.cost + rounded(bound) >= ceiling(); };
  rows.clear();
  cols.clear();
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (a.row_alive[r]) {
      row_local_[r] = static_cast<index_t>(rows.size());
      rows.push_back(r);
    }
  }
  entry_start_.clear();
  entries_.clear();
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (!a.col_alive[c]) continue;
    cols.push_back(c);
    entry_start_.push_back(static_cast<index_t>(entries_.size()));
    for (index_t r : m.col_rows[c]) {
      if (a.row_alive[r]) entries_.push_back(row_local_[r]);
    }
  }
  // The closing sentinel lets column j's entries always end at entry_start_[j + 1].
  entry_start_.push_back(static_cast<index_t>(entries_.size()));
  stop.charge(a.row_alive.size() + a.col_alive.size() + entries_.size());
  const std::size_t row_total = rows.size(), col_total = cols.size();
  std::vector<double> mu(row_total), best_mu(row_total), reduced(col_total);
  std::vector<index_t> times(row_total);
  for (std::size_t i = 0; i < row_total; ++i) mu[i] = u[rows[i]];
  best_mu = mu;
  auto reduce_costs = [&](const std::vector<double>& multipliers) {
    for (std::size_t j = 0; j < col_total; ++j) {
      double value = static_cast<double>(m.cost[cols[j]]);
      for (index_t e = entry_start_[j]; e < entry_start_[j + 1]; ++e) {
        value -= multipliers[entries_[e]];
      }
      reduced[j] = value;
    }
  };
  double step_factor = schedule.step_factor;
  // Returned unchanged if no iteration runs; the rounding turns it into 0.
  double best = -1;
  int stale = 0;
  for (int iteration = 0; iteration < schedule.max_iterations; ++iteration) {
    if (stop.should_stop()) break;
    stop.charge(2 * (row_total + col_total + entries_.size()));
    double value = 0;
    for (std::size_t i = 0; i < row_total; ++i) value += mu[i];
    std::fill(times.begin(), times.end(), 0);
    reduce_costs(mu);
    for (std::size_t j = 0; j < col_total; ++j) {
      if (reduced[j] >= 0) continue;
      // Only columns with negative reduced cost enter the relaxed solution. A column costing 3
      // over two rows with multipliers of 2 gives 4 - 1 = 3.
      value += reduced[j];
      for (index_t e = entry_start_[j]; e < entry_start_[j + 1]; ++e) ++times[entries_[e]];
    }
    if (value > best) {
      // Tiny gains are kept as the best but still count as stale.
      stale = value > best + 1e-6 * std::abs(best) ? 0 : stale + 1;
      best = value;
      best_mu = mu;
    } else {
      ++stale;
    }
    if (stale >= schedule.patience) {
      step_factor /= 2;
      stale = 0;
      if (step_factor < 1e-3) break;
    }
    if (schedule.heuristic_every == 0 && cut(best)) break;
    if (schedule.heuristic_every > 0 && iteration % schedule.heuristic_every == 0) {
      for (std::size_t j = 0; j < col_total; ++j) red[cols[j]] = reduced[j];
      heuristic();
    }
    double norm = 0;
    for (std::size_t i = 0; i < row_total; ++i) {
      const double g = 1.0 - times[i];
      norm += g * g;
    }
    if (norm == 0) break;  // the relaxed solution covers every row once: it is optimal
    const std::int64_t aim = schedule.heuristic_every > 0 ? best_cover.cost : ceiling();
    const double target = aim == max_cost ? value * 1.1 + 1 : static_cast<double>(aim - a.cost);
    // The floor keeps the step from turning negative once value passes the target. With factor
    // 0.5, gap 8 and norm 4 the step is 1.
    const double step = step_factor * std::max(target - value, 1e-3 * std::abs(value)) / norm;
    for (std::size_t i = 0; i < row_total; ++i) {
      // Uncovered rows rise, rows covered more than once fall; a negative multiplier would
      // invalidate the bound.
      mu[i] = std::max(0.0, mu[i] + step * (1.0 - times[i]));
    }
  }
  // The last iteration's reduced costs may belong to other multipliers, so they are recomputed to
  // match u.
  reduce_costs(best_mu);
  for (std::size_t i = 0; i < row_total; ++i) u[rows[i]] = best_mu[i];
  for (std::size_t j = 0; j < col_total; ++j) red[cols[j]] = reduced[j];
  return best;
}
