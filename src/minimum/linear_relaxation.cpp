#include "linear_relaxation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// A basic value this far outside its bounds is infeasible; an entry this small is no pivot.
constexpr double primal_tolerance = 1e-9;
constexpr double pivot_tolerance = 1e-9;
// Updates of the inverse between two refactorisations (each adds a little rounding).
constexpr std::size_t refactor_every = 40;

// A fixed, machine-independent spread in [0, 1) per column: costs perturbed by it break the
// ties of equal costs that would otherwise make the simplex step in place for long. Only the
// pivots see it; the bound is checked against the true costs.
double spread(std::size_t i) {
  const std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  return static_cast<double>(h >> 8) / 16777216.0;
}

constexpr std::int64_t big = std::int64_t{1} << 62;

// The relaxation's steps (floating point over long vectors) take about twice as long as the
// steps the other phases count, so that a unit of the budget stays about the same time.
void charge(search_stop& stop, std::uint64_t steps) { stop.charge(2 * steps); }

// Rounds a dual in cost units down to whole units, within +-limit.
std::int64_t to_units(double v, std::int64_t limit) {
  const double scaled = std::floor(v * static_cast<double>(linear_relaxation::unit));
  if (!(scaled > -static_cast<double>(limit))) return -limit;  // also NaN
  if (scaled > static_cast<double>(limit)) return limit;
  return static_cast<std::int64_t>(scaled);
}

}  // namespace

linear_relaxation::linear_relaxation(const cover_matrix& m)
    : m_(m),
      row_of_(m.row_cols.size(), none),
      col_of_(m.col_rows.size(), none),
      x_(m.col_rows.size(), 0.0),
      reduced_(m.col_rows.size(), 0.0),
      dual_(m.row_cols.size(), 0.0) {}

bool linear_relaxation::prepare(const active_matrix& a, std::size_t max_rows, search_stop& stop) {
  prepared_ = false;
  for (index_t r : rows_) row_of_[r] = none;
  for (index_t c : cols_) col_of_[c] = none;
  rows_.clear();
  cols_.clear();
  charge(stop, a.row_alive.size() + a.col_alive.size());
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (a.row_alive[r]) rows_.push_back(r);
  }
  const std::size_t m = rows_.size() + 1;
  if (rows_.empty() || rows_.size() > max_rows) {
    rows_.clear();
    return false;
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) row_of_[rows_[i]] = i;
  dearest_ = 1;
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (!a.col_alive[c]) continue;
    col_of_[c] = cols_.size();
    cols_.push_back(c);
    dearest_ = std::max(dearest_, m_.cost[c]);
  }
  n_ = cols_.size();
  m_rows_ = m;
  cost_scale_ = static_cast<double>(dearest_);
  const std::size_t variables = n_ + m;
  cost_.assign(variables, 0.0);
  for (std::size_t j = 0; j < n_; ++j) {
    cost_[j] = static_cast<double>(m_.cost[cols_[j]]) / cost_scale_ * (1 + 1e-7 * spread(j));
  }
  lower_.assign(variables, 0.0);
  upper_.assign(variables, 0.0);
  // The slack basis: every row's activity basic. Its inverse is -I.
  basis_.resize(m);
  place_.assign(variables, none);
  for (std::size_t i = 0; i < m; ++i) {
    basis_[i] = n_ + i;
    place_[n_ + i] = i;
  }
  at_upper_.assign(variables, 0);
  inverse_.reset(m);
  x_basic_.assign(m, 0.0);
  reduced_simplex_.assign(variables, 0.0);
  alpha_row_.assign(variables, 0.0);
  alpha_col_.assign(m, 0.0);
  rho_.assign(m, 0.0);
  tau_.assign(m, 0.0);
  weight_.assign(m, 1.0);
  reduced_units_.assign(n_, 0);
  trial_reduced_.assign(n_, 0);
  old_value_.assign(variables, 0.0);
  updates_ = 0;
  fresh_ = true;
  ++program_;
  charge(stop, variables);
  prepared_ = true;
  return true;
}

void linear_relaxation::restore(const saved_basis& saved) {
  if (!prepared_ || saved.program != program_) return;
  for (std::size_t j : basis_) place_[j] = none;
  basis_ = saved.basis;
  at_upper_ = saved.at_upper;
  weight_ = saved.weight;
  for (std::size_t i = 0; i < basis_.size(); ++i) place_[basis_[i]] = i;
  fresh_ = true;  // the next solve refactors and computes every value again
  updates_ = refactor_every;
}

bool linear_relaxation::holds(const active_matrix& a) const {
  if (!prepared_) return false;
  for (index_t r = 0; r < a.row_alive.size(); ++r) {
    if (a.row_alive[r] && row_of_[r] == none) return false;
  }
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    if (a.col_alive[c] && col_of_[c] == none) return false;
  }
  return true;
}

void linear_relaxation::set_bounds(const active_matrix& a, column_count count) {
  for (std::size_t j = 0; j < n_; ++j) upper_[j] = a.col_alive[cols_[j]] ? 1.0 : 0.0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    lower_[n_ + i] = a.row_alive[rows_[i]] ? 1.0 : 0.0;
    upper_[n_ + i] = infinity;
  }
  const std::size_t c = n_ + rows_.size();
  const auto columns = static_cast<std::int64_t>(n_);
  lower_[c] = static_cast<double>(std::min(std::max<std::int64_t>(count.low, 0), columns));
  upper_[c] = static_cast<double>(std::max<std::int64_t>(std::min(count.high, columns), 0));
  if (count.low > columns) lower_[c] = upper_[c] = static_cast<double>(columns) + 1;
  if (lower_[c] > upper_[c]) upper_[c] = lower_[c];
}

// Factors the current basis afresh. A column the others already span leaves the basis (at
// its lower bound) for the slack of the row left over. Each basic variable keeps its pricing
// weight, which does not depend on where it sits.
void linear_relaxation::refactor(search_stop& stop) {
  const std::size_t m = m_rows_, count_row = rows_.size();
  std::vector<double> weight_of(n_ + m, 1.0);
  std::vector<basis_inverse::sparse_column> columns(m);
  const std::vector<std::size_t> variables = basis_;
  std::uint64_t work = m;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t j = basis_[i];
    weight_of[j] = weight_[i];
    place_[j] = none;
    if (is_structural(j)) {
      for (index_t r : m_.col_rows[cols_[j]]) {
        if (row_of_[r] != none) columns[i].push_back({static_cast<std::uint32_t>(row_of_[r]), 1.0});
      }
      columns[i].push_back({static_cast<std::uint32_t>(count_row), 1.0});
    } else {
      columns[i].push_back({static_cast<std::uint32_t>(j - n_), -1.0});
    }
    work += columns[i].size();
  }
  const std::vector<std::size_t> position = inverse_.factor(m, columns, work);
  for (std::size_t i = 0; i < m; ++i) basis_[i] = n_ + i;
  for (std::size_t k = 0; k < m; ++k) {
    if (position[k] == basis_inverse::none) {
      at_upper_[variables[k]] = 0;
    } else {
      basis_[position[k]] = variables[k];
    }
  }
  for (std::size_t i = 0; i < m; ++i) {
    place_[basis_[i]] = i;
    weight_[i] = weight_of[basis_[i]];
  }
  charge(stop, work);
  updates_ = 0;
}

std::uint64_t linear_relaxation::add_column(std::size_t j, double times,
                                            std::vector<double>& v) const {
  if (!is_structural(j)) {
    v[j - n_] -= times;
    return 1;
  }
  v[rows_.size()] += times;
  for (index_t r : m_.col_rows[cols_[j]]) {
    if (row_of_[r] != none) v[row_of_[r]] += times;
  }
  return m_.col_rows[cols_[j]].size();
}

// Duals, reduced costs and basic values from the inverse; each nonbasic column at the bound
// its reduced cost asks for, which keeps the basis dual feasible under any bounds.
void linear_relaxation::recompute(search_stop& stop) {
  if (updates_ >= refactor_every) refactor(stop);
  const std::size_t m = m_rows_, count_row = rows_.size();
  std::vector<double> y(m, 0.0);
  for (std::size_t i = 0; i < m; ++i) y[i] = cost_[basis_[i]];
  std::uint64_t work = inverse_.row_times(y);
  std::vector<double> activity(m, 0.0);
  for (std::size_t j = 0; j < n_ + m; ++j) {
    if (is_structural(j)) {
      double d = cost_[j] - y[count_row];
      for (index_t r : m_.col_rows[cols_[j]]) {
        if (row_of_[r] != none) d -= y[row_of_[r]];
      }
      work += m_.col_rows[cols_[j]].size();
      reduced_simplex_[j] = d;
    } else {
      reduced_simplex_[j] = y[j - n_];
    }
    if (place_[j] != none) continue;
    at_upper_[j] = upper_[j] > lower_[j] && upper_[j] < infinity && reduced_simplex_[j] < 0;
    const double v = value_of_nonbasic(j);
    if (v == 0) continue;
    work += add_column(j, v, activity);
  }
  work += inverse_.times_column(activity);
  for (std::size_t i = 0; i < m; ++i) x_basic_[i] = -activity[i];
  charge(stop, work);
}

void linear_relaxation::follow_bounds(search_stop& stop) {
  const std::size_t m = m_rows_;
  std::vector<double> change(m, 0.0);
  std::uint64_t work = n_ + m;
  bool any = false;
  for (std::size_t j = 0; j < n_ + m; ++j) {
    if (place_[j] != none) continue;
    at_upper_[j] = upper_[j] > lower_[j] && upper_[j] < infinity && reduced_simplex_[j] < 0;
    const double delta = value_of_nonbasic(j) - old_value_[j];
    if (delta == 0) continue;
    any = true;
    work += add_column(j, delta, change);
  }
  if (any) {
    work += inverse_.times_column(change);
    for (std::size_t i = 0; i < m; ++i) x_basic_[i] -= change[i];
  }
  charge(stop, work);
}

// Moves each variable of flips_ to its other bound, and the basic values with them.
void linear_relaxation::flip(search_stop& stop) {
  const std::size_t m = m_rows_;
  std::vector<double> change(m, 0.0);
  std::uint64_t work = m;
  for (std::size_t j : flips_) {
    const double delta = at_upper_[j] ? lower_[j] - upper_[j] : upper_[j] - lower_[j];
    at_upper_[j] = !at_upper_[j];
    work += add_column(j, delta, change);
  }
  work += inverse_.times_column(change);
  for (std::size_t i = 0; i < m; ++i) x_basic_[i] -= change[i];
  charge(stop, work);
}

void linear_relaxation::pivot_row(std::size_t p, search_stop& stop) {
  const std::size_t m = m_rows_, count_row = rows_.size();
  std::fill(rho_.begin(), rho_.end(), 0.0);
  rho_[p] = 1;
  std::uint64_t work = inverse_.row_times(rho_) + m + n_;
  rho_nonzero_.clear();
  for (std::size_t k = 0; k < m; ++k) {
    if (rho_[k] != 0) rho_nonzero_.push_back(k);
  }
  if (4 * rho_nonzero_.size() < m) {
    // Few rows: add each one's entry to its columns.
    for (std::size_t j = 0; j < n_; ++j) alpha_row_[j] = rho_[count_row];
    for (std::size_t i : rho_nonzero_) {
      if (i == count_row) continue;
      for (index_t c : m_.row_cols[rows_[i]]) {
        if (col_of_[c] != none) alpha_row_[col_of_[c]] += rho_[i];
      }
      work += m_.row_cols[rows_[i]].size();
    }
  } else {
    for (std::size_t j = 0; j < n_; ++j) {
      if (place_[j] != none) continue;
      double sum = rho_[count_row];
      for (index_t r : m_.col_rows[cols_[j]]) {
        if (row_of_[r] != none) sum += rho_[row_of_[r]];
      }
      work += m_.col_rows[cols_[j]].size();
      alpha_row_[j] = sum;
    }
  }
  for (std::size_t i = 0; i < m; ++i) alpha_row_[n_ + i] = -rho_[i];
  charge(stop, work);
}

void linear_relaxation::pivot_column(std::size_t j, search_stop& stop) {
  const std::size_t m = m_rows_;
  std::fill(alpha_col_.begin(), alpha_col_.end(), 0.0);
  std::uint64_t work = 2 * m;
  work += add_column(j, 1.0, alpha_col_);
  work += inverse_.times_column(alpha_col_);
  alpha_col_nonzero_.clear();
  for (std::size_t i = 0; i < m; ++i) {
    if (std::abs(alpha_col_[i]) <= 1e-13) {
      alpha_col_[i] = 0;
    } else {
      alpha_col_nonzero_.push_back(i);
    }
  }
  charge(stop, work);
}

// Leaving: the basic variable farthest outside its bounds for the length of its row of the
// inverse (dual steepest edge), the first of equals; none when every one is within.
std::size_t linear_relaxation::choose_leaving() const {
  std::size_t p = none;
  double best_score = 0;
  for (std::size_t i = 0; i < m_rows_; ++i) {
    const std::size_t j = basis_[i];
    const double v = x_basic_[i];
    const double outside = std::max(lower_[j] - v, v - upper_[j]);
    if (outside <= primal_tolerance) continue;
    const double score = outside * outside / weight_[i];
    if (score > best_score) {
      best_score = score;
      p = i;
    }
  }
  return p;
}

// Entering, by the long step: the candidates (pivot-row entries that keep every reduced cost on
// its side) in order of their ratio of reduced cost to entry. Passing one whose variable has two
// finite bounds flips it to its other bound (into flips_), which moves the leaving variable
// towards its bound by the entry times the range; while that does not yet reach it, the next
// candidate is tried. The first that cannot be flipped enters; none when all could.
std::size_t linear_relaxation::choose_entering(std::size_t p, bool to_lower, search_stop& stop) {
  const std::size_t leaving = basis_[p];
  candidates_.clear();
  for (std::size_t j = 0; j < n_ + m_rows_; ++j) {
    if (place_[j] != none || upper_[j] == lower_[j]) continue;
    const double alpha = alpha_row_[j];
    if (std::abs(alpha) <= pivot_tolerance) continue;
    const double s = to_lower ? alpha : -alpha;
    if (at_upper_[j] ? s <= 0 : s >= 0) continue;
    const double d = at_upper_[j] ? -reduced_simplex_[j] : reduced_simplex_[j];
    candidates_.push_back({std::max(0.0, d) / std::abs(alpha), j});
  }
  // A heap: usually only the first few candidates are looked at. Equal ratios: the larger
  // entry first, then the lower index.
  const auto later = [&](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first > y.first;
    const double ax = std::abs(alpha_row_[x.second]), ay = std::abs(alpha_row_[y.second]);
    return ax != ay ? ax < ay : x.second > y.second;
  };
  std::make_heap(candidates_.begin(), candidates_.end(), later);
  std::size_t q = none;
  flips_.clear();
  double slope = to_lower ? lower_[leaving] - x_basic_[p] : x_basic_[p] - upper_[leaving];
  for (auto last = candidates_.end(); last != candidates_.begin(); --last) {
    std::pop_heap(candidates_.begin(), last, later);
    const std::size_t j = (last - 1)->second;
    const double range = upper_[j] - lower_[j];
    if (range < infinity) {
      slope -= std::abs(alpha_row_[j]) * range;
      if (slope > primal_tolerance) {
        flips_.push_back(j);
        continue;
      }
    }
    q = j;
    break;
  }
  charge(stop, 2 * (n_ + m_rows_) + 2 * candidates_.size());
  return q;
}

void linear_relaxation::solve(const active_matrix& a, column_count count, search_stop& stop,
                              std::int64_t enough, std::uint64_t max_work) {
  const std::size_t m = m_rows_;
  const std::uint64_t end =
      stop.spent() + std::min(max_work, std::numeric_limits<std::uint64_t>::max() / 2);
  optimal_ = false;
  infeasible_ = false;
  iterations_ = 0;
  for (std::size_t j = 0; j < n_ + m; ++j) {
    if (place_[j] == none) old_value_[j] = value_of_nonbasic(j);
  }
  set_bounds(a, count);
  if (fresh_ || updates_ >= refactor_every) {
    recompute(stop);
    fresh_ = false;
  } else {
    follow_bounds(stop);
  }
  std::size_t troubles = 0;
  while (!stop.should_stop() && stop.spent() < end) {
    const std::size_t p = choose_leaving();
    if (p == none) {
      optimal_ = true;
      break;
    }
    const std::size_t leaving = basis_[p];
    const bool to_lower = x_basic_[p] < lower_[leaving];
    pivot_row(p, stop);
    const std::size_t q = choose_entering(p, to_lower, stop);
    if (q == none) {
      // No entering column: the duals can move along rho without end, each step raising the
      // bound; no fractional cover exists. The direction, in cost units, for the check.
      infeasible_ = true;
      ray_.assign(m, 0.0);
      for (std::size_t k : rho_nonzero_) ray_[k] = (to_lower ? -rho_[k] : rho_[k]) * cost_scale_;
      break;
    }
    pivot_column(q, stop);
    const double pivot = alpha_col_[p];
    if (std::abs(pivot) <= pivot_tolerance ||
        std::abs(pivot - alpha_row_[q]) > 1e-6 * (1 + std::abs(pivot))) {
      // The inverse has drifted: rebuild it and choose again; give up after a few.
      if (++troubles > 3) break;
      updates_ = refactor_every;
      recompute(stop);
      continue;
    }
    if (!flips_.empty()) flip(stop);
    // Duals: every nonbasic reduced cost moves by theta times its pivot-row entry.
    const double theta = reduced_simplex_[q] / alpha_row_[q];
    for (std::size_t j = 0; j < n_ + m; ++j) {
      if (place_[j] == none) reduced_simplex_[j] -= theta * alpha_row_[j];
    }
    reduced_simplex_[q] = 0;
    reduced_simplex_[leaving] = -theta;
    // Primal: the entering column moves until the leaving variable reaches its bound.
    const double target = to_lower ? lower_[leaving] : upper_[leaving];
    const double step = (x_basic_[p] - target) / pivot;
    for (std::size_t i : alpha_col_nonzero_) x_basic_[i] -= step * alpha_col_[i];
    x_basic_[p] = value_of_nonbasic(q) + step;
    at_upper_[leaving] = !to_lower;
    place_[leaving] = none;
    basis_[p] = q;
    place_[q] = p;
    // tau = the old inverse times its row p, for the weights; then the pivot joins the inverse.
    std::uint64_t work = n_ + m;
    double weight_p = 0;
    for (std::size_t k : rho_nonzero_) weight_p += rho_[k] * rho_[k];
    tau_ = rho_;
    work += inverse_.times_column(tau_);
    inverse_.pivot(p, alpha_col_, alpha_col_nonzero_);
    for (std::size_t i : alpha_col_nonzero_) {
      if (i == p) continue;
      const double ratio = alpha_col_[i] / pivot;
      weight_[i] = std::max(weight_[i] - 2 * ratio * tau_[i] + ratio * ratio * weight_p, 1e-6);
    }
    weight_[p] = std::max(weight_p / (pivot * pivot), 1e-6);
    charge(stop, work);
    ++updates_;
    ++iterations_;
    if (updates_ >= refactor_every) recompute(stop);
    // The objective of the basis (the dual's value) only rises: once near `enough`, the checked
    // bound decides whether the node is already cut.
    if (enough != std::numeric_limits<std::int64_t>::max() && iterations_ % 8 == 0) {
      double objective = 0;
      for (std::size_t j = 0; j < n_; ++j) {
        const double v = place_[j] != none ? x_basic_[place_[j]] : value_of_nonbasic(j);
        objective += v * static_cast<double>(m_.cost[cols_[j]]);
      }
      charge(stop, n_);
      if (objective >= static_cast<double>(enough) * (1 - 1e-9)) {
        check(a, stop);
        if (bound() >= enough) return;
      }
    }
  }
  check(a, stop);
}

// The bound of duals y, in integers: y rounded down to units (row duals at least 0), each
// column's reduced cost exact against its true cost, and the Lagrangian of the rows and the
// count row: sum y_r over alive rows + the count row's term + the sum over alive columns of
// min(0, reduced cost). Any y gives a valid bound, so rounding can only weaken it.
std::int64_t linear_relaxation::evaluate(const active_matrix& a, const std::vector<double>& y,
                                         std::vector<std::int64_t>& y_units,
                                         std::vector<std::int64_t>& reduced) const {
  const std::size_t count_row = rows_.size();
  // Within 2^50 units each, so that no single term leaves the 64 bits.
  constexpr std::int64_t limit = std::int64_t{1} << 50;
  bool out_of_range = false;
  auto add = [&](std::int64_t& sum, std::int64_t term) {
    if (term > 0 && sum > big - term) {
      sum = big;  // lower than the truth: still sound
    } else if (term < 0 && sum < -big - term) {
      out_of_range = true;
    } else {
      sum += term;
    }
  };
  for (std::size_t i = 0; i < count_row; ++i) {
    y_units[i] = a.row_alive[rows_[i]] ? std::max<std::int64_t>(0, to_units(y[i], limit)) : 0;
  }
  const std::int64_t y_count = to_units(y[count_row], limit);
  std::int64_t total = 0;
  for (std::size_t i = 0; i < count_row; ++i) add(total, y_units[i]);
  const auto low = static_cast<std::int64_t>(lower_[n_ + count_row]);
  const auto high = static_cast<std::int64_t>(upper_[n_ + count_row]);
  const std::int64_t times = y_count >= 0 ? low : high;  // at most the columns, < 2^32
  if (times != 0 && (y_count > big / times || y_count < -big / times)) {
    if (y_count < 0) return -big;
    add(total, big);
  } else {
    add(total, times * y_count);
  }
  for (std::size_t j = 0; j < n_; ++j) {
    const index_t c = cols_[j];
    std::int64_t d = m_.cost[c] * unit;
    add(d, -y_count);
    for (index_t r : m_.col_rows[c]) {
      if (row_of_[r] != none) add(d, -y_units[row_of_[r]]);
    }
    reduced[j] = d;
    if (a.col_alive[c] && d < 0) add(total, d);
  }
  return out_of_range ? -big : total;
}

void linear_relaxation::check(const active_matrix& a, search_stop& stop) {
  const std::size_t m = m_rows_, count_row = rows_.size();
  // The duals are the reduced costs of the rows' activities (0 where basic).
  std::vector<double> y(m, 0.0);
  for (std::size_t i = 0; i < m; ++i) {
    if (place_[n_ + i] == none) y[i] = reduced_simplex_[n_ + i] * cost_scale_;
  }
  std::vector<std::int64_t> y_units(m, 0), best_y(m, 0);
  total_ = evaluate(a, y, y_units, reduced_units_);
  best_y = y_units;
  std::uint64_t work = 2 * (m + n_) + m_.col_rows.items.size();
  if (infeasible_) {
    // Along the ray the bound grows without end: steps of the dearest cost times 2^k.
    std::vector<double> moved(m);
    for (int k = 0; k <= 40; k += 2) {
      const double t = static_cast<double>(dearest_) * std::ldexp(1.0, k) / cost_scale_;
      for (std::size_t i = 0; i < m; ++i) moved[i] = y[i] + t * ray_[i];
      const std::int64_t total = evaluate(a, moved, y_units, trial_reduced_);
      work += m + n_ + m_.col_rows.items.size();
      if (total > total_) {
        total_ = total;
        reduced_units_.swap(trial_reduced_);
        best_y = y_units;
      }
    }
  }
  std::fill(x_.begin(), x_.end(), 0.0);
  std::fill(reduced_.begin(), reduced_.end(), 0.0);
  std::fill(dual_.begin(), dual_.end(), 0.0);
  value_ = 0;
  for (std::size_t j = 0; j < n_; ++j) {
    const index_t c = cols_[j];
    if (!a.col_alive[c]) continue;
    reduced_[c] = static_cast<double>(reduced_units_[j]) / static_cast<double>(unit);
    const double v = place_[j] != none ? x_basic_[place_[j]] : value_of_nonbasic(j);
    x_[c] = std::min(1.0, std::max(0.0, v));
    value_ += x_[c] * static_cast<double>(m_.cost[c]);
  }
  for (std::size_t i = 0; i < count_row; ++i) {
    dual_[rows_[i]] = static_cast<double>(best_y[i]) / static_cast<double>(unit);
  }
  charge(stop, work);
}

// Forcing column c in (or out) replaces its term min(0, d) by d (or by 0).
std::int64_t linear_relaxation::bound_with(index_t c) const {
  const std::int64_t d = reduced_units_[col_of_[c]];
  return d > 0 && total_ < big - d ? whole(total_ + d) : bound();
}

std::int64_t linear_relaxation::bound_without(index_t c) const {
  const std::int64_t d = reduced_units_[col_of_[c]];
  return d < 0 && total_ < big + d ? whole(total_ - d) : bound();
}
