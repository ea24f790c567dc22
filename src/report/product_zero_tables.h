#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cube.h"
#include "cube_words.h"
#include "product_list.h"

// The zeros as the analysis held them, kept with the products so that the covered zeros, the
// removable literals and the expansion of a product that is not prime are worked out only for
// the products that are shown (a file may have millions of them; a text report shows twenty).
struct product_list::zero_tables {
  zero_tables(unsigned variables, const minterm_set& zero_set, std::vector<std::uint64_t> storage)
      : n(variables), zeros(zero_set), zero_unions(zero_set, std::move(storage)) {
    for (unsigned j = 1; j < 10; ++j) step[j] = 3 * step[j - 1];
  }

  // The union of the zeros at a lattice index next to `node` across `bit` (a literal of the
  // cube), against the cube's `low` pattern: in the low six variables removing the literal
  // changes the pattern, above them the lattice index (the digit goes from 1 to 0 or back).
  bool meets_zero_without(std::uint16_t pos, std::uint16_t abs, std::size_t node, std::uint64_t low,
                          unsigned bit) const {
    const auto b = static_cast<std::uint16_t>(1u << bit);
    if (bit < 6) {
      return (zero_unions.at(node) & low_pattern(static_cast<std::uint16_t>(pos ^ b), abs, n)) != 0;
    }
    return (zero_unions.at((pos & b) ? node - step[bit - 6] : node + step[bit - 6]) & low) != 0;
  }

  // The literals of an implicant whose removal alone leaves an implicant.
  std::uint16_t removable(std::uint16_t pos, std::uint16_t abs) const {
    const std::size_t node = lattice_index(pos, abs);
    const std::uint64_t low = low_pattern(pos, abs, n);
    std::uint16_t literals = 0;
    for (unsigned bit = 0; bit < n; ++bit) {
      if (!((abs >> bit) & 1) && !meets_zero_without(pos, abs, node, low, bit)) {
        literals = static_cast<std::uint16_t>(literals | 1u << bit);
      }
    }
    return literals;
  }

  // True when some literal of the implicant can go: it is not prime.
  bool any_removable(std::uint16_t pos, std::uint16_t abs, std::size_t node,
                     std::uint64_t low) const {
    for (unsigned bit = 0; bit < n; ++bit) {
      if (!((abs >> bit) & 1) && !meets_zero_without(pos, abs, node, low, bit)) return true;
    }
    return false;
  }

  // A prime containing the implicant: greedily from the first variable, each literal dropped
  // whose removal still meets no zero. Only removable literals can go (a cube that grows never
  // stops meeting a zero it met), and the first of them goes without a question.
  cube expansion(std::uint16_t pos, std::uint16_t abs, std::uint16_t removable_literals) const {
    std::size_t node = lattice_index(pos, abs);
    std::uint64_t low = low_pattern(pos, abs, n);
    bool first = true;
    for (unsigned bit = n; bit-- > 0;) {
      const auto b = static_cast<std::uint16_t>(1u << bit);
      if (!(removable_literals & b)) continue;
      const auto next_pos = static_cast<std::uint16_t>(pos & ~b);
      const auto next_abs = static_cast<std::uint16_t>(abs | b);
      const std::size_t next_node = bit < 6 ? node : node + ((pos & b) ? 1 : 2) * step[bit - 6];
      const std::uint64_t next_low = bit < 6 ? low_pattern(next_pos, next_abs, n) : low;
      if (first || (zero_unions.at(next_node) & next_low) == 0) {
        first = false;
        pos = next_pos;
        abs = next_abs;
        node = next_node;
        low = next_low;
      }
    }
    return {pos, abs};
  }

  unsigned n;
  minterm_set zeros;
  cube_unions zero_unions;
  std::size_t step[10] = {1};  // 3^j: the step of the lattice index for high variable 6 + j
};
