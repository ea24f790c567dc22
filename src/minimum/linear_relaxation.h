// The bound step: the exact linear relaxation of the covering problem at a node, solved by a
// bounded dual simplex.
//
// The program: minimise sum cost_c x_c over the columns, each row r covered at least once
// (sum of the x of its columns >= 1), optionally a count row (the number of columns still to
// choose, between a low and a high), 0 <= x_c <= 1. It is built once over the alive rows and
// columns of some node; every node below (whose alive rows and columns are among those) is the
// same program with other bounds: a column no longer alive (chosen or ruled out) is held at 0,
// a row no longer alive needs nothing (>= 0). Bound changes leave the basis dual feasible, so
// each node's solve starts from the last basis, whichever node it came from (a warm start).
//
// Invariant: bound() is at most the cost of every cover of the alive rows by alive columns
// (with the count row: of those choosing that many columns), bound_with(c) of every such cover
// with column c, bound_without(c) of every such cover without it. These come from the duals
// rounded to whole units (2^-16 of a cost unit) and evaluated in integers: any dual, rounded
// any way, gives a valid bound (the Lagrangian of the covering rows and the count row), so the
// bound holds whatever the floating point does, even when the simplex is cut short. The
// arithmetic is IEEE doubles in a fixed order plus integers: the same on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "active_matrix.h"
#include "basis_inverse.h"
#include "search_stop.h"

// How many more columns a cover must choose: between low and high (inclusive).
struct column_count {
  std::int64_t low = 0;
  std::int64_t high = std::numeric_limits<std::int64_t>::max();
};

class linear_relaxation {
 public:
  explicit linear_relaxation(const cover_matrix& m);

  // Builds the program over the alive rows and columns of `a`. False, with nothing built, when
  // it would have more than max_rows rows.
  bool prepare(const active_matrix& a, std::size_t max_rows, search_stop& stop);
  // Every alive row and column of `a` is in the program.
  bool holds(const active_matrix& a) const;
  // Solves for the node `a` (which the program holds) from the last basis. Its work is
  // charged to `stop`; when stop says so, or after max_work units, it ends early with bounds
  // that still hold (optimal() is then false).
  // It also ends early once bound() reaches `enough` (the node is cut: no need for more).
  void solve(const active_matrix& a, column_count count, search_stop& stop,
             std::int64_t enough = std::numeric_limits<std::int64_t>::max(),
             std::uint64_t max_work = std::numeric_limits<std::uint64_t>::max());

  // A basis to come back to: the second branch of a node starts from its parent's basis,
  // one bound away, rather than from wherever the first branch's subtree ended.
  struct saved_basis {
    std::size_t program = 0;
    std::vector<std::size_t> basis;
    std::vector<std::uint8_t> at_upper;
    std::vector<double> weight;
  };
  saved_basis save() const { return {program_, basis_, at_upper_, weight_}; }
  // Takes the saved basis back if it belongs to the current program.
  void restore(const saved_basis& saved);

  bool optimal() const { return optimal_; }
  // No fractional cover exists (no cover at all): the node can be cut.
  bool infeasible() const { return infeasible_; }
  double value() const { return value_; }  // as found, approximate
  // Proven lower bounds in whole cost units (see the invariant).
  std::int64_t bound() const { return whole(total_); }
  std::int64_t bound_with(index_t c) const;
  std::int64_t bound_without(index_t c) const;
  // Per column of the matrix: its fraction in the relaxation, and its reduced cost from the
  // checked duals in cost units (0 for columns not in the program).
  const std::vector<double>& fraction() const { return x_; }
  const std::vector<double>& reduced_cost() const { return reduced_; }
  // Per row of the matrix: its checked dual value in cost units (0 for rows not alive).
  const std::vector<double>& dual() const { return dual_; }
  // Simplex iterations of the last solve.
  std::size_t iterations() const { return iterations_; }

  // The duals are rounded to multiples of 1/unit of a cost unit before the exact check.
  static constexpr std::int64_t unit = std::int64_t{1} << 16;

 private:
  static std::int64_t whole(std::int64_t units) {
    return units <= 0 ? 0 : (units + unit - 1) / unit;
  }
  bool is_structural(std::size_t j) const { return j < n_; }
  double value_of_nonbasic(std::size_t j) const { return at_upper_[j] ? upper_[j] : lower_[j]; }
  void set_bounds(const active_matrix& a, column_count count);
  void refactor(search_stop& stop);
  // v += times * the column of variable j (a column of the matrix with the count row's 1, or
  // a row activity's -e_i); returns the work.
  std::uint64_t add_column(std::size_t j, double times, std::vector<double>& v) const;
  void recompute(search_stop& stop);
  // Row p of the inverse times every nonbasic column, into alpha_row_.
  void pivot_row(std::size_t p, search_stop& stop);
  // The inverse times column j, into alpha_col_.
  void pivot_column(std::size_t j, search_stop& stop);
  void flip(search_stop& stop);
  std::size_t choose_leaving() const;
  std::size_t choose_entering(std::size_t p, bool to_lower, search_stop& stop);
  // Moves each nonbasic variable to the bound its reduced cost asks for under the node's
  // bounds, and the basic values with them.
  void follow_bounds(search_stop& stop);
  void check(const active_matrix& a, search_stop& stop);
  // The checked bound (in units) of the duals y (per row, cost units), or `lowest` when a sum
  // leaves the range; writes each column's exact reduced cost to `reduced`.
  std::int64_t evaluate(const active_matrix& a, const std::vector<double>& y,
                        std::vector<std::int64_t>& y_units,
                        std::vector<std::int64_t>& reduced) const;

  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  const cover_matrix& m_;
  double cost_scale_ = 1;  // the dearest column's cost: the simplex works in costs / this
  std::int64_t dearest_ = 1;
  std::vector<index_t> rows_, cols_;          // the program's rows and columns of the matrix
  std::vector<std::size_t> row_of_;           // per matrix row: its place, or none
  std::vector<std::size_t> col_of_;           // per matrix column: its place, or none
  std::size_t n_ = 0, m_rows_ = 0;            // structural variables; rows (cover rows + count row)
  std::vector<double> cost_, lower_, upper_;  // per variable (columns, then row activities)
  std::vector<std::size_t> basis_;            // per row: its basic variable
  std::vector<std::size_t> place_;            // per variable: its row in the basis, or none
  std::vector<std::uint8_t> at_upper_;        // per nonbasic variable
  basis_inverse inverse_;
  std::vector<double> x_basic_, reduced_simplex_, alpha_row_, alpha_col_, rho_, tau_;
  // Per row: the squared norm of its row of the inverse (dual steepest-edge pricing).
  std::vector<double> weight_;
  std::vector<std::size_t> alpha_col_nonzero_, rho_nonzero_;
  std::vector<std::pair<double, std::size_t>> candidates_;  // entering: (ratio, variable)
  std::vector<std::size_t> flips_;                          // to their other bound
  std::size_t updates_ = 0;                                 // since the last refactorisation
  bool fresh_ = false;                   // prepared, not solved yet: values to compute from scratch
  std::vector<double> old_value_, ray_;  // ray_: the duals' direction that proved infeasibility

  // Results in matrix terms.
  std::vector<double> x_, reduced_, dual_;
  std::vector<std::int64_t> reduced_units_, trial_reduced_;  // per program column
  std::int64_t total_ = 0;                                   // the checked bound, in units
  double value_ = 0;
  bool optimal_ = false, infeasible_ = false;
  std::size_t iterations_ = 0;
  bool prepared_ = false;
  std::size_t program_ = 0;  // counts the programs built
};
