#include "covering_lp.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a tableau entry is taken for zero, and a pivot or a price for none.
constexpr double tiny = 1e-12;
constexpr double tolerance = 1e-9;

// A fixed, machine-independent spread in [0, 1) per column, to break the ties of equal costs
// that would otherwise make the simplex step in place for long.
double spread(std::size_t i) {
  const std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  return static_cast<double>(h >> 8) / 16777216.0;
}

}  // namespace

covering_lp::covering_lp(const cover_matrix& m)
    : m_(m),
      y_(m.row_cols.size(), 0),
      slack_(m.col_rows.size(), 0),
      x_(m.col_rows.size(), 0),
      local_row_(m.row_cols.size(), none),
      in_tableau_(m.col_rows.size(), 0) {}

std::vector<double> covering_lp::dual() const {
  std::vector<double> y(y_.size(), 0);
  for (index_t r : rows_) y[r] = static_cast<double>(y_[r]) / static_cast<double>(unit);
  return y;
}

bool covering_lp::solve(const active_matrix& a, search_stop& stop, std::uint64_t max_work,
                        std::size_t max_entries) {
  if (!prepare(a, stop, max_entries)) return false;
  resolve(a, stop, max_work);
  return true;
}

bool covering_lp::prepare(const active_matrix& a, search_stop& stop, std::size_t max_entries) {
  prepared_ = false;
  tableau_rows_.clear();
  tableau_cols_.clear();
  std::fill(local_row_.begin(), local_row_.end(), none);
  std::fill(in_tableau_.begin(), in_tableau_.end(), 0);
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (a.row_alive[r]) {
      local_row_[r] = static_cast<index_t>(tableau_rows_.size());
      tableau_rows_.push_back(r);
    }
  }
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (a.col_alive[c]) {
      in_tableau_[c] = 1;
      tableau_cols_.push_back(c);
    }
  }
  const std::size_t m = tableau_rows_.size(), k = tableau_cols_.size();
  stop.charge(a.row_alive.size() + a.col_alive.size());
  if (m == 0 || k == 0 || m > max_entries / k) return false;
  stop.charge(m * k);

  // Tableau of the dual: row i says slack_i = cost_i - sum_j t[i][j] * (nonbasic variable j);
  // variables 0..m-1 are the rows' y, m..m+k-1 the columns' slacks. The right-hand side is
  // kept twice: exact costs, and a small spread added to them that only steers the pivots.
  t_.assign(m * k, 0.0);
  rhs_.assign(k, 0.0);
  spread_rhs_.assign(k, 0.0);
  basic_.resize(k);
  nonbasic_.resize(m);
  for (std::size_t i = 0; i < k; ++i) {
    basic_[i] = m + i;
    const double cost = static_cast<double>(m_.cost[tableau_cols_[i]]);
    rhs_[i] = cost;
    spread_rhs_[i] = cost * 1e-7 * (1 + spread(i));
    for (index_t r : m_.col_rows[tableau_cols_[i]]) {
      if (a.row_alive[r]) t_[i * m + local_row_[r]] = 1.0;
    }
  }
  for (std::size_t j = 0; j < m; ++j) nonbasic_[j] = j;
  prepared_ = true;
  return true;
}

bool covering_lp::holds(const active_matrix& a) const {
  if (!prepared_) return false;
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (a.row_alive[r] && local_row_[r] == none) return false;
  }
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (a.col_alive[c] && !in_tableau_[c]) return false;
  }
  return true;
}

void covering_lp::resolve(const active_matrix& a, search_stop& stop, std::uint64_t max_work) {
  const std::size_t m = tableau_rows_.size(), k = tableau_cols_.size();
  const std::uint64_t work_end =
      stop.spent() + std::min(max_work, std::numeric_limits<std::uint64_t>::max() / 2);
  // The rows no longer alive stay in the tableau with no weight in the objective: nothing
  // gains from their y, so the optimum is that of the alive rows alone. Prices from scratch.
  std::vector<double> objective(m + k, 0.0), price(m), weight(m, 1.0);
  for (std::size_t j = 0; j < m; ++j) objective[j] = a.row_alive[tableau_rows_[j]] ? 1.0 : 0.0;
  for (std::size_t j = 0; j < m; ++j) price[j] = objective[nonbasic_[j]];
  for (std::size_t i = 0; i < k; ++i) {
    const double o = objective[basic_[i]];
    if (o == 0) continue;
    const double* row = &t_[i * m];
    for (std::size_t j = 0; j < m; ++j) price[j] -= o * row[j];
  }
  stop.charge(m * k + m + k);

  std::vector<std::size_t> pivot_row_entries;
  std::vector<double>& t = t_;
  std::vector<double>& rhs = rhs_;
  std::vector<double>& spread_rhs = spread_rhs_;
  optimal_ = false;
  pivots_ = 0;
  while (!stop.should_stop() && stop.spent() < work_end) {
    // Entering: the largest price for the length of its step (Devex reference weights),
    // the first of equals.
    std::size_t q = m;
    double best_score = 0;
    for (std::size_t j = 0; j < m; ++j) {
      if (price[j] <= tolerance) continue;
      const double score = price[j] * price[j] / weight[j];
      if (score > best_score) {
        best_score = score;
        q = j;
      }
    }
    if (q == m) {
      optimal_ = true;
      break;
    }
    // Leaving: the least ratio, the larger pivot among near-equals.
    std::size_t p = k;
    double best_ratio = 0, best_pivot = 0;
    for (std::size_t i = 0; i < k; ++i) {
      const double v = t[i * m + q];
      if (v <= tolerance) continue;
      const double ratio = std::max(0.0, rhs[i] + spread_rhs[i]) / v;
      if (p == k || ratio < best_ratio - 1e-12 * (1 + best_ratio) ||
          (ratio <= best_ratio + 1e-12 * (1 + best_ratio) && v > best_pivot)) {
        p = i;
        best_ratio = ratio;
        best_pivot = v;
      }
    }
    if (p == k) break;  // unbounded cannot happen: every row's y is capped by its columns
    ++pivots_;
    double* row_p = &t[p * m];
    const double pivot = row_p[q];
    pivot_row_entries.clear();
    for (std::size_t j = 0; j < m; ++j) {
      if (j == q) continue;
      if (std::abs(row_p[j]) <= tiny) {
        row_p[j] = 0;
        continue;
      }
      row_p[j] /= pivot;
      pivot_row_entries.push_back(j);
    }
    row_p[q] = 1 / pivot;
    rhs[p] /= pivot;
    spread_rhs[p] /= pivot;
    std::uint64_t work = k + 2 * m;
    for (std::size_t i = 0; i < k; ++i) {
      if (i == p) continue;
      double* row_i = &t[i * m];
      const double f = row_i[q];
      if (f == 0) continue;
      work += pivot_row_entries.size() + 1;
      for (std::size_t j : pivot_row_entries) {
        const double v = row_i[j] - f * row_p[j];
        row_i[j] = std::abs(v) <= tiny ? 0 : v;
      }
      row_i[q] = -f / pivot;
      rhs[i] -= f * rhs[p];
      spread_rhs[i] -= f * spread_rhs[p];
    }
    const double f = price[q];
    const double weight_q = weight[q];
    for (std::size_t j : pivot_row_entries) {
      price[j] -= f * row_p[j];
      weight[j] = std::max(weight[j], row_p[j] * row_p[j] * weight_q);
    }
    price[q] = -f / pivot;
    weight[q] = std::max(weight_q / (pivot * pivot), 1.0);
    std::swap(basic_[p], nonbasic_[q]);
    stop.charge(work);
  }

  // The alive rows and columns, and the y of the alive rows.
  rows_.clear();
  cols_.clear();
  std::vector<double> y_local;
  std::vector<double> y_of(m, 0.0);
  for (std::size_t i = 0; i < k; ++i) {
    if (basic_[i] < m) y_of[basic_[i]] = std::max(0.0, rhs[i]);
  }
  value_ = 0;
  for (std::size_t j = 0; j < m; ++j) {
    if (!a.row_alive[tableau_rows_[j]]) continue;
    rows_.push_back(tableau_rows_[j]);
    y_local.push_back(y_of[j]);
    value_ += y_of[j];
  }
  for (index_t c : tableau_cols_) {
    if (a.col_alive[c]) cols_.push_back(c);
  }
  std::fill(x_.begin(), x_.end(), 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    if (nonbasic_[j] >= m) {
      x_[tableau_cols_[nonbasic_[j] - m]] = std::min(1.0, std::max(0.0, -price[j]));
    }
  }
  check_dual(a, y_local);
  stop.charge(2 * (m + k + a.matrix.col_rows.items.size()));
}

void covering_lp::check_dual(const active_matrix& a, const std::vector<double>& y_local) {
  // No y above the dearest column's cost survives the check: capping there first keeps every
  // sum below in range, whatever the rounding did.
  const double scale = static_cast<double>(unit);
  std::int64_t dearest = 0;
  for (index_t c : cols_) dearest = std::max(dearest, m_.cost[c]);
  const double cap = static_cast<double>(dearest) * scale;
  for (std::size_t j = 0; j < rows_.size(); ++j) {
    const double v = std::floor(y_local[j] * scale);
    y_[rows_[j]] = v > 0 ? static_cast<std::int64_t>(std::min(v, cap)) : 0;
  }
  // Lowering y only loosens the columns already checked, so one pass makes all fit.
  for (index_t c : cols_) {
    std::int64_t excess = -m_.cost[c] * unit;
    for (index_t r : m_.col_rows[c]) {
      if (a.row_alive[r]) excess += y_[r];
    }
    for (index_t r : m_.col_rows[c]) {
      if (excess <= 0) break;
      if (!a.row_alive[r]) continue;
      const std::int64_t lower = std::min(excess, y_[r]);
      y_[r] -= lower;
      excess -= lower;
    }
  }
  dual_sum_ = 0;
  for (index_t r : rows_) dual_sum_ += y_[r];
  std::fill(slack_.begin(), slack_.end(), 0);
  for (index_t c : cols_) {
    std::int64_t s = m_.cost[c] * unit;
    for (index_t r : m_.col_rows[c]) {
      if (a.row_alive[r]) s -= y_[r];
    }
    slack_[c] = s;
  }
}
