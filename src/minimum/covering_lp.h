// The linear relaxation of the covering problem at a node: cover the alive rows by alive
// columns, each column a fraction between 0 and 1, at least one per row, for the least cost.
// Solved through its dual, a packing problem (a value y_r >= 0 per row, the rows of each column
// summing to at most its cost, sum y as large as possible), by the simplex method on a dense
// tableau of the alive part. Every dual-feasible y bounds every cover by sum y, so the bound
// holds even when the simplex is cut short or rounds badly: the y it found is checked, and
// repaired, in whole numbers (y in units of 2^-20) before any bound is taken from it.
//
// Invariant: bound() <= the cost of every cover of the alive rows by alive columns, and
// bound_with(c) <= the cost of every such cover that contains column c. The arithmetic is
// IEEE doubles in a fixed order plus integers: the same result on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "active_matrix.h"
#include "search_stop.h"

class covering_lp {
 public:
  explicit covering_lp(const cover_matrix& m);

  // Solves the relaxation of the alive part of `a`. False, with nothing computed, when the
  // tableau would hold more than max_entries numbers. Its work is charged to `stop`; when stop
  // says so, or after max_work units, it ends early with a bound that still holds (optimal()
  // is then false).
  bool solve(const active_matrix& a, search_stop& stop,
             std::uint64_t max_work = std::numeric_limits<std::uint64_t>::max(),
             std::size_t max_entries = 16'000'000);

  // The same in two steps, so that the tableau and its basis serve the nodes below: prepare
  // builds the tableau of the alive part (false when too large); while holds(a), that is while
  // every alive row and column of `a` is in the tableau, resolve re-optimises from the last
  // basis. The columns no longer alive stay in: the relaxation with more columns is lower,
  // so its bounds still hold, only weaker.
  bool prepare(const active_matrix& a, search_stop& stop, std::size_t max_entries = 16'000'000);
  bool holds(const active_matrix& a) const;
  void resolve(const active_matrix& a, search_stop& stop,
               std::uint64_t max_work = std::numeric_limits<std::uint64_t>::max());

  bool optimal() const { return optimal_; }
  // The relaxation's value as found (approximate; at most the true optimum when optimal()).
  double value() const { return value_; }
  // A proven lower bound on the cost of covering the alive rows (whole cost units).
  std::int64_t bound() const { return ceil_units(dual_sum_); }
  // A proven lower bound on the cost of covers of the alive rows that contain column c.
  std::int64_t bound_with(index_t c) const { return ceil_units(dual_sum_ + slack_[c]); }
  // Per row of the matrix: the checked dual value (0 for rows not alive).
  std::vector<double> dual() const;
  // Per column of the matrix: the relaxation's fraction of it (0 for columns not alive).
  const std::vector<double>& fraction() const { return x_; }
  std::size_t pivots() const { return pivots_; }

  // The dual y in units of 2^-20, per row; each alive column's rows must sum to at most its
  // cost: the scale of the exact check.
  static constexpr std::int64_t unit = std::int64_t{1} << 20;

 private:
  static std::int64_t ceil_units(std::int64_t scaled) {
    return scaled <= 0 ? 0 : (scaled + unit - 1) / unit;
  }
  // Turns the simplex's y into whole units, lowers it until every alive column fits its cost,
  // and keeps the sum and each column's slack.
  void check_dual(const active_matrix& a, const std::vector<double>& y_local);

  static constexpr index_t none = std::numeric_limits<index_t>::max();

  const cover_matrix& m_;
  std::vector<index_t> rows_, cols_;  // alive rows and columns, in order
  std::vector<std::int64_t> y_;       // per matrix row, in units
  std::vector<std::int64_t> slack_;   // per matrix column, in units: cost - its rows' y
  std::vector<double> x_;             // per matrix column
  std::int64_t dual_sum_ = 0;         // in units
  double value_ = 0;
  bool optimal_ = false;
  std::size_t pivots_ = 0;

  // The tableau: its rows and columns of the matrix, their places, and its basis.
  bool prepared_ = false;
  std::vector<index_t> tableau_rows_, tableau_cols_;
  std::vector<index_t> local_row_;        // per matrix row: its place, or none
  std::vector<std::uint8_t> in_tableau_;  // per matrix column
  std::vector<double> t_, rhs_, spread_rhs_;
  std::vector<std::size_t> basic_, nonbasic_;
};
