// The best cover found so far. Invariant: `cover` covers every row of the matrix and costs
// `cost`; the cost only ever goes down. Every complete cover found anywhere in the search is
// offered to keep_if_cheaper, the one place that replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "cover_matrix.h"

struct incumbent {
  std::vector<index_t> cover;
  std::int64_t cost = max_cost;
  std::function<void()> on_improve;  // told of each better cover (may be empty)

  // True when `candidate` costs less and became the best.
  bool keep_if_cheaper(std::vector<index_t> candidate, std::int64_t candidate_cost) {
    if (candidate_cost >= cost) return false;
    cost = candidate_cost;
    cover = std::move(candidate);
    if (on_improve) on_improve();
    return true;
  }
};
