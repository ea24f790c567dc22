// The inverse of a simplex basis: a sparse LU factorisation of the basis, followed by one
// elementary column transformation per pivot since (the product form of the updates).
//
// The factorisation eliminates one (row, column) pair per step, chosen for little fill
// (Markowitz: the fewest other entries in its row times those in its column, among entries
// not much smaller than the largest of their column), and places each column at its pivot
// row: the basis position of a column is the row it was eliminated on. A pivot since then,
// on row p with the transformed entering column alpha, stores alpha's entries; applying it
// to a vector x sets x_p to x_p / alpha_p and subtracts alpha_i times that from every other
// x_i. Each solve costs about the stored entries rather than rows^2; factoring again from
// time to time keeps their number bounded.
//
// The arithmetic is IEEE doubles in a fixed order, so every machine gets the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

class basis_inverse {
 public:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
  // A column of the basis: (row, value) pairs.
  using sparse_column = std::vector<std::pair<std::uint32_t, double>>;

  // The slack basis of `rows` rows: every column -e_i, so the inverse is -I.
  void reset(std::size_t rows);
  // Factors the basis made of `columns` over `rows` rows. Returns each column's row (its
  // position), or `none` for a column left out because the others already span it; a row
  // that no column takes gets the slack column -e_r. Adds its work to `work`.
  std::vector<std::size_t> factor(std::size_t rows, const std::vector<sparse_column>& columns,
                                  std::uint64_t& work);
  // Updates since the factorisation, and entries stored over all.
  std::size_t updates() const { return pivot_row_.size(); }
  std::size_t entries() const { return l_index_.size() + u_index_.size() + index_.size(); }

  // x := inverse times x. Returns the work done.
  std::uint64_t times_column(std::vector<double>& x) const;
  // y := y times inverse (a row vector). Returns the work done.
  std::uint64_t row_times(std::vector<double>& y) const;
  // The basis column at row p is replaced by the column whose product with the inverse is
  // `alpha` (its nonzero entries listed in `nonzero`; alpha_p is the pivot, not 0).
  void pivot(std::size_t p, const std::vector<double>& alpha,
             const std::vector<std::size_t>& nonzero);

 private:
  // The factorisation, one step per row: its pivot row; L's multipliers (rows below);
  // U's pivot value and its row's other entries (by the position of their column).
  std::vector<std::uint32_t> step_row_;
  std::vector<double> u_pivot_;
  std::vector<std::size_t> l_start_, u_start_;
  std::vector<std::uint32_t> l_index_, u_index_;
  std::vector<double> l_value_, u_value_;
  // The updates since.
  std::vector<std::size_t> pivot_row_;  // per update
  std::vector<double> pivot_value_;     // per update: alpha_p
  std::vector<std::size_t> start_;      // per update, and one past the last: its entries
  std::vector<std::uint32_t> index_;    // per entry: its row (never the pivot row)
  std::vector<double> value_;           // per entry: alpha_i
};
