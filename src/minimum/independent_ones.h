// Ones no two of which lie in one implicant: each needs a product of its own, so their number
// is a lower bound on the products of any cover.
#pragma once

#include <cstdint>
#include <vector>

#include "cover_matrix.h"
#include "cube.h"
#include "search_stop.h"

// Without primes: two ones fit in one implicant exactly when the smallest cube holding both
// has no zero. A greedy set, ones with the most zero neighbours first (the hardest to join);
// when `stop` says so it returns the set so far, which is still independent. Sorted.
std::vector<std::uint16_t> independent_ones_without_primes(const boolean_function& f,
                                                           const std::vector<std::uint16_t>& ones,
                                                           search_stop& stop);

// With the covering matrix (row r is ones[r]): ones in few primes first; each pick blocks
// every one sharing a prime with it. A prime with a picked one is never scanned again, so this
// is linear. Sorted.
std::vector<std::uint16_t> independent_ones_by_primes(const cover_matrix& matrix,
                                                      const std::vector<std::uint16_t>& ones,
                                                      search_stop& stop);
