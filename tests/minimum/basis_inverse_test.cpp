#include "basis_inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using column = basis_inverse::sparse_column;

std::vector<double> dense(const column& c, std::size_t rows) {
  std::vector<double> v(rows, 0.0);
  for (const auto& [r, x] : c) v[r] = x;
  return v;
}

// The basis as the inverse sees it: each placed column at its position, the slack -e_r at
// every row no column took.
std::vector<column> placed(const std::vector<column>& columns,
                           const std::vector<std::size_t>& position, std::size_t rows) {
  std::vector<column> basis(rows);
  std::vector<bool> taken(rows, false);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (position[k] == basis_inverse::none) continue;
    basis[position[k]] = columns[k];
    taken[position[k]] = true;
  }
  for (std::size_t r = 0; r < rows; ++r) {
    if (!taken[r]) basis[r] = {{static_cast<std::uint32_t>(r), -1.0}};
  }
  return basis;
}

// inverse times each basis column is its unit vector, and each row of the inverse times the
// basis is a unit row.
void expect_inverse(const basis_inverse& inverse, const std::vector<column>& basis) {
  const std::size_t rows = basis.size();
  for (std::size_t p = 0; p < rows; ++p) {
    std::vector<double> x = dense(basis[p], rows);
    inverse.times_column(x);
    for (std::size_t i = 0; i < rows; ++i) EXPECT_NEAR(x[i], i == p ? 1.0 : 0.0, 1e-9);
    std::vector<double> y(rows, 0.0);
    y[p] = 1;
    inverse.row_times(y);
    for (std::size_t k = 0; k < rows; ++k) {
      double sum = 0;
      for (const auto& [r, v] : basis[k]) sum += y[r] * v;
      EXPECT_NEAR(sum, k == p ? 1.0 : 0.0, 1e-9);
    }
  }
}

// Random 0/1 columns (as in a covering matrix, with its all-ones count row last) and slack
// columns, square, often singular: the factorisation inverts what it keeps, and stays an
// inverse through replacements of columns.
TEST(BasisInverse, InvertsRandomBasesAndTheirUpdates) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t rows = 1 + random() % 9;
    std::vector<column> columns(rows);
    const auto random_column = [&] {
      column c;
      if (random() % 3 == 0) return column{{static_cast<std::uint32_t>(random() % rows), -1.0}};
      for (std::uint32_t r = 0; r + 1 < rows; ++r) {
        if (random() % 3 == 0) c.push_back({r, 1.0});
      }
      c.push_back({static_cast<std::uint32_t>(rows - 1), 1.0});
      return c;
    };
    for (auto& c : columns) c = random_column();
    basis_inverse inverse;
    std::uint64_t work = 0;
    const std::vector<std::size_t> position = inverse.factor(rows, columns, work);
    std::vector<column> basis = placed(columns, position, rows);
    expect_inverse(inverse, basis);
    for (int update = 0; update < 5; ++update) {
      const column entering = random_column();
      std::vector<double> alpha = dense(entering, rows);
      inverse.times_column(alpha);
      std::vector<std::size_t> nonzero;
      std::size_t p = basis_inverse::none;
      for (std::size_t i = 0; i < rows; ++i) {
        if (alpha[i] == 0) continue;
        nonzero.push_back(i);
        if (std::abs(alpha[i]) > 0.5 && p == basis_inverse::none) p = i;
      }
      if (p == basis_inverse::none) continue;  // it would make the basis singular
      inverse.pivot(p, alpha, nonzero);
      basis[p] = entering;
      expect_inverse(inverse, basis);
    }
  }
}

// A row with one entry left is not pivoted on when that entry is tiny beside its column's
// largest (multipliers of 1e8 here): the least-fill choice comes first, and the columns' places,
// which the simplex path follows, are these.
TEST(BasisInverse, TinyEntryOfASingleRowIsNoPivot) {
  const std::vector<column> columns = {{{0, 1e-8}, {1, 1.0}, {2, 1.0}},
                                       {{1, 1.0}, {2, 1.0}, {3, 1.0}},
                                       {{1, 1.0}, {2, -1.0}, {3, 1.0}},
                                       {{1, 3.0}, {3, 1.0}}};
  basis_inverse inverse;
  std::uint64_t work = 0;
  const std::vector<std::size_t> position = inverse.factor(4, columns, work);
  EXPECT_EQ(position, (std::vector<std::size_t>{0, 2, 1, 3}));
  expect_inverse(inverse, placed(columns, position, 4));
}

TEST(BasisInverse, SlackBasisIsMinusIdentity) {
  basis_inverse inverse;
  inverse.reset(3);
  std::vector<double> x{1, 2, 3};
  inverse.times_column(x);
  EXPECT_EQ(x, (std::vector<double>{-1, -2, -3}));
  inverse.row_times(x);
  EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
}

}  // namespace
