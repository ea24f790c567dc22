#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cube_words.h"
#include "product_list.h"

// Which redundant products can go at once. Each redundant product can be dropped alone, but two
// of them may be the only cover of a one between them. Among the implicants of the cover (a
// product that covers a zero is a fault of its own, and covers no one for this question), those
// whose every one another implicant covers are the candidates; the rest are kept. A smallest
// set of candidates that covers the ones the kept products leave is kept too, and the others
// can be removed together: the largest such set when the search over the candidates finishes
// within its work, else one found greedily (still a set that can go together).
struct removable_sets {
  std::vector<std::size_t> together;   // product indices, ascending
  std::vector<std::size_t> one_alone;  // candidates redundant only one at a time
  bool largest = false;                // proven the largest set that can go together
};

// Nothing when the candidates and the ones they share are too many to weigh (the lists stay as
// the redundant flags say).
std::optional<removable_sets> removable_together(const product_list& products, unsigned n,
                                                 const minterm_set& ones);
