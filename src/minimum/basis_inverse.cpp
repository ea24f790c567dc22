#include "basis_inverse.h"

#include <algorithm>
#include <cmath>

namespace {

// An entry this small is no pivot; one below this share of its column's largest is avoided.
constexpr double pivot_tolerance = 1e-9;
constexpr double relative_threshold = 0.1;
// Columns of the fewest entries compared by their fill, per step.
constexpr std::size_t markowitz_candidates = 4;

}  // namespace

void basis_inverse::reset(std::size_t rows) {
  step_row_.resize(rows);
  for (std::size_t r = 0; r < rows; ++r) step_row_[r] = static_cast<std::uint32_t>(r);
  u_pivot_.assign(rows, -1.0);
  l_start_.assign(rows + 1, 0);
  u_start_.assign(rows + 1, 0);
  l_index_.clear();
  l_value_.clear();
  u_index_.clear();
  u_value_.clear();
  pivot_row_.clear();
  pivot_value_.clear();
  start_.assign(1, 0);
  index_.clear();
  value_.clear();
}

std::vector<std::size_t> basis_inverse::factor(std::size_t rows,
                                               const std::vector<sparse_column>& columns,
                                               std::uint64_t& work) {
  const std::size_t n = columns.size();
  // The active submatrix: per column its entries in active rows, per row its columns.
  std::vector<sparse_column> col(columns);
  std::vector<std::vector<std::uint32_t>> row_cols(rows);
  std::vector<std::size_t> row_count(rows, 0), col_count(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    for (const auto& [r, v] : col[k]) {
      row_cols[r].push_back(static_cast<std::uint32_t>(k));
      ++row_count[r];
    }
    col_count[k] = col[k].size();
    work += col[k].size();
  }
  std::vector<std::uint8_t> row_active(rows, 1), col_active(n, 1);
  std::vector<std::size_t> position(n, none);
  const auto entry = [&](std::size_t k, std::size_t r) -> double* {
    for (auto& e : col[k]) {
      if (e.first == r) return &e.second;
    }
    return nullptr;
  };
  const auto largest = [&](std::size_t k) {
    double most = 0;
    for (const auto& e : col[k]) most = std::max(most, std::abs(e.second));
    return most;
  };

  // Columns by their count of entries, and rows left with one column; stale entries (whose
  // count has changed since) are skipped when met.
  std::vector<std::vector<std::uint32_t>> by_count(rows + 2);
  std::size_t lowest = 0;
  const auto file = [&](std::size_t k) {
    const std::size_t c = std::min(col_count[k], rows + 1);
    by_count[c].push_back(static_cast<std::uint32_t>(k));
    lowest = std::min(lowest, c);
  };
  std::vector<std::uint32_t> single_rows;
  for (std::size_t k = n; k-- > 0;) file(k);
  for (std::size_t r = rows; r-- > 0;) {
    if (row_count[r] == 1) single_rows.push_back(static_cast<std::uint32_t>(r));
  }
  const auto current = [&](std::size_t k, std::size_t c) {
    return col_active[k] && std::min(col_count[k], rows + 1) == c;
  };

  step_row_.clear();
  u_pivot_.clear();
  l_start_.assign(1, 0);
  l_index_.clear();
  l_value_.clear();
  std::vector<std::pair<std::uint32_t, double>> u_entries;  // by column, until all are placed
  std::vector<std::size_t> u_entry_start(1, 0);
  sparse_column pivot_row;
  std::vector<std::uint32_t> candidates;
  for (;;) {
    // The columns of fewest entries (the last filed first).
    candidates.clear();
    for (; lowest <= rows + 1; ++lowest) {
      auto& bucket = by_count[lowest];
      while (!bucket.empty() && !current(bucket.back(), lowest)) bucket.pop_back();
      for (std::size_t e = bucket.size(); e-- > 0 && candidates.size() < markowitz_candidates;) {
        const std::uint32_t k = bucket[e];
        ++work;
        if (current(k, lowest) &&
            std::find(candidates.begin(), candidates.end(), k) == candidates.end()) {
          candidates.push_back(k);
        }
      }
      if (!candidates.empty()) break;
    }
    if (candidates.empty()) break;
    std::size_t q = candidates.front(), p = none;
    const std::size_t fewest = col_count[q];
    if (fewest == 0) {
      col_active[q] = 0;  // the placed columns span it
      continue;
    }
    if (fewest == 1) {
      if (std::abs(col[q][0].second) > pivot_tolerance) p = col[q][0].first;
    } else {
      // A row with one column left takes it; else the least fill (other entries of the
      // row times other entries of the column) among the columns of fewest entries.
      while (!single_rows.empty() && p == none) {
        const std::size_t single = single_rows.back();
        single_rows.pop_back();
        if (!row_active[single] || row_count[single] != 1) continue;
        for (std::uint32_t k : row_cols[single]) {
          if (!col_active[k]) continue;
          const double* v = entry(k, single);
          if (v != nullptr && std::abs(*v) > pivot_tolerance &&
              std::abs(*v) >= relative_threshold * largest(k)) {
            p = single;
            q = k;
          }
          work += col[k].size();
          break;
        }
      }
      if (p == none) {
        std::size_t best_fill = std::numeric_limits<std::size_t>::max();
        double best_size = 0;
        for (std::uint32_t k : candidates) {
          const double most = largest(k);
          for (const auto& [r, v] : col[k]) {
            if (std::abs(v) <= pivot_tolerance || std::abs(v) < relative_threshold * most) continue;
            const std::size_t fill = (row_count[r] - 1) * (col_count[k] - 1);
            if (fill < best_fill || (fill == best_fill && std::abs(v) > best_size)) {
              best_fill = fill;
              best_size = std::abs(v);
              p = r;
              q = k;
            }
          }
          work += 2 * col[k].size();
        }
      }
    }
    if (p == none) {
      col_active[q] = 0;  // nothing to pivot on: left out
      for (const auto& e : col[q]) {
        if (--row_count[e.first] == 1) single_rows.push_back(e.first);
      }
      continue;
    }
    // Eliminate (p, q): the pivot row's other entries leave their columns and go to U; every
    // other row of column q subtracts its multiple of the pivot row (L).
    const double pivot = *entry(q, p);
    col_active[q] = 0;
    row_active[p] = 0;
    position[q] = p;
    pivot_row.clear();
    for (std::uint32_t j : row_cols[p]) {
      if (!col_active[j]) continue;
      auto& c = col[j];
      for (std::size_t e = 0; e < c.size(); ++e) {
        if (c[e].first != p) continue;
        pivot_row.push_back({j, c[e].second});
        c[e] = c.back();
        c.pop_back();
        --col_count[j];
        file(j);
        break;
      }
      work += c.size() + 1;
    }
    for (const auto& [r, v] : col[q]) {
      if (r == p) continue;
      if (--row_count[r] == 1) single_rows.push_back(r);
      const double l = v / pivot;
      l_index_.push_back(r);
      l_value_.push_back(l);
      for (const auto& [j, u] : pivot_row) {
        double* target = entry(j, r);
        if (target != nullptr) {
          *target -= l * u;
        } else {
          col[j].push_back({r, -l * u});
          row_cols[r].push_back(j);
          ++row_count[r];
          ++col_count[j];
          file(j);
        }
        work += col[j].size();
      }
    }
    step_row_.push_back(static_cast<std::uint32_t>(p));
    u_pivot_.push_back(pivot);
    l_start_.push_back(l_index_.size());
    u_entries.insert(u_entries.end(), pivot_row.begin(), pivot_row.end());
    u_entry_start.push_back(u_entries.size());
  }
  // Rows no column took get their slack, -e_r: a step with no entries.
  const std::size_t steps = step_row_.size();
  for (std::size_t r = 0; r < rows; ++r) {
    if (!row_active[r]) continue;
    step_row_.push_back(static_cast<std::uint32_t>(r));
    u_pivot_.push_back(-1.0);
    l_start_.push_back(l_index_.size());
  }
  // U's entries by the position of their column; those of columns left out go.
  u_start_.assign(1, 0);
  u_index_.clear();
  u_value_.clear();
  for (std::size_t s = 0; s < step_row_.size(); ++s) {
    if (s < steps) {
      for (std::size_t e = u_entry_start[s]; e < u_entry_start[s + 1]; ++e) {
        const std::size_t at = position[u_entries[e].first];
        if (at == none) continue;
        u_index_.push_back(static_cast<std::uint32_t>(at));
        u_value_.push_back(u_entries[e].second);
      }
    }
    u_start_.push_back(u_index_.size());
  }
  work += u_entries.size() + rows;
  pivot_row_.clear();
  pivot_value_.clear();
  start_.assign(1, 0);
  index_.clear();
  value_.clear();
  return position;
}

std::uint64_t basis_inverse::times_column(std::vector<double>& x) const {
  const std::size_t steps = step_row_.size();
  std::uint64_t work = 2 * steps + pivot_row_.size();
  for (std::size_t s = 0; s < steps; ++s) {
    const double t = x[step_row_[s]];
    if (t == 0) continue;
    for (std::size_t e = l_start_[s]; e < l_start_[s + 1]; ++e) x[l_index_[e]] -= l_value_[e] * t;
    work += l_start_[s + 1] - l_start_[s];
  }
  for (std::size_t s = steps; s-- > 0;) {
    double sum = x[step_row_[s]];
    for (std::size_t e = u_start_[s]; e < u_start_[s + 1]; ++e) sum -= u_value_[e] * x[u_index_[e]];
    x[step_row_[s]] = sum / u_pivot_[s];
  }
  work += u_index_.size();
  for (std::size_t k = 0; k < pivot_row_.size(); ++k) {
    const std::size_t p = pivot_row_[k];
    if (x[p] == 0) continue;
    const double t = x[p] / pivot_value_[k];
    x[p] = t;
    for (std::size_t e = start_[k]; e < start_[k + 1]; ++e) x[index_[e]] -= value_[e] * t;
    work += start_[k + 1] - start_[k];
  }
  return work;
}

std::uint64_t basis_inverse::row_times(std::vector<double>& y) const {
  for (std::size_t k = pivot_row_.size(); k-- > 0;) {
    const std::size_t p = pivot_row_[k];
    double sum = y[p];
    for (std::size_t e = start_[k]; e < start_[k + 1]; ++e) sum -= y[index_[e]] * value_[e];
    y[p] = sum / pivot_value_[k];
  }
  const std::size_t steps = step_row_.size();
  std::uint64_t work = 2 * steps + pivot_row_.size() + index_.size() + l_index_.size();
  for (std::size_t s = 0; s < steps; ++s) {
    const double w = y[step_row_[s]] / u_pivot_[s];
    y[step_row_[s]] = w;
    if (w == 0) continue;
    for (std::size_t e = u_start_[s]; e < u_start_[s + 1]; ++e) y[u_index_[e]] -= u_value_[e] * w;
    work += u_start_[s + 1] - u_start_[s];
  }
  for (std::size_t s = steps; s-- > 0;) {
    double sum = y[step_row_[s]];
    for (std::size_t e = l_start_[s]; e < l_start_[s + 1]; ++e) sum -= l_value_[e] * y[l_index_[e]];
    y[step_row_[s]] = sum;
  }
  return work;
}

void basis_inverse::pivot(std::size_t p, const std::vector<double>& alpha,
                          const std::vector<std::size_t>& nonzero) {
  pivot_row_.push_back(p);
  pivot_value_.push_back(alpha[p]);
  for (std::size_t i : nonzero) {
    if (i == p) continue;
    index_.push_back(static_cast<std::uint32_t>(i));
    value_.push_back(alpha[i]);
  }
  start_.push_back(index_.size());
}
