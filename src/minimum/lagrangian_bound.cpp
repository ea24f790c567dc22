/*
 * Prices the alive rows with multipliers: the bound is their sum plus every negative reduced cost,
 * a column's cost less the multipliers of its alive rows. A run copies the alive part into flat
 * arrays, starts from u and shifts the multipliers by how often the relaxed solution covers each
 * row. It writes the best ones back, so u carries over from one run, or from take, to the next.
 * Entries of u and red outside rows and cols are left from earlier calls.
 */
#include "lagrangian_bound.h"

#include <algorithm>
#include <cmath>

lagrangian_bound::lagrangian_bound(const cover_matrix& m)
    : u(m.row_cols.size(), 0), red(m.col_rows.size(), 0), row_local_(m.row_cols.size(), 0) {}

double lagrangian_bound::run(const active_matrix& a, subgradient_schedule schedule,
                             const incumbent& best_cover, std::int64_t limit,
                             const cost_rounding& rounded, search_stop& stop,
                             const std::function<void()>& heuristic) {
  const cover_matrix& m = a.matrix;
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
  // Below the value 0 that all-zero multipliers give with non-negative costs; it is returned as it
  // is when the stop ends the run before its first iteration.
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
      value += reduced[j];
      for (index_t e = entry_start_[j]; e < entry_start_[j + 1]; ++e) ++times[entries_[e]];
    }
    if (value > best) {
      // A gain under a millionth of the best is kept but still counts as stale, so creeping
      // progress cannot put off the halving of the step.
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
      // The heuristic sees the reduced costs of this iteration, while u still holds the
      // multipliers the run started from.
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
    // With no cover known yet there is no cost to aim at, so the target is set a little above the
    // current value.
    const double target = aim == max_cost ? value * 1.1 + 1 : static_cast<double>(aim - a.cost);
    // With factor 1, target 20, value 14 and norm 3 the step is 2: an uncovered row's multiplier
    // rises by 2, and that of a row covered twice falls by 2, but not below 0. The second term of
    // the max keeps the step from turning negative when the value has passed the target.
    const double step = step_factor * std::max(target - value, 1e-3 * std::abs(value)) / norm;
    for (std::size_t i = 0; i < row_total; ++i) {
      mu[i] = std::max(0.0, mu[i] + step * (1.0 - times[i]));
    }
  }
  // The last iteration's multipliers need not be the best, so the reduced costs are computed again
  // to match the u written back.
  reduce_costs(best_mu);
  for (std::size_t i = 0; i < row_total; ++i) u[rows[i]] = best_mu[i];
  for (std::size_t j = 0; j < col_total; ++j) red[cols[j]] = reduced[j];
  return best;
}

void lagrangian_bound::take(const active_matrix& a, const std::vector<double>& dual,
                            const std::vector<double>& reduced) {
  rows.clear();
  cols.clear();
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (!a.row_alive[r]) continue;
    rows.push_back(r);
    u[r] = dual[r];
  }
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (!a.col_alive[c]) continue;
    cols.push_back(c);
    red[c] = reduced[c];
  }
}
