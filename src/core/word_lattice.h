// The word lattice: minterms over n <= 16 variables held 64 to a word (minterm m is bit m % 64
// of word m / 64), and cubes over the high variables (6 and up) numbered in base 3. A cube
// (pos, abs; covers m when (m & ~abs) == pos) meets each word in a fixed pattern over the low
// six variables, and its high part is one node of the lattice of 3^(n-6) cubes over the high
// variables: digit j of the node is 0 where high variable 6 + j is complemented, 1 where it is
// plain, 2 where it is absent. The cover marking and the minterm-set questions both stand on
// these pieces.
#pragma once

#include <cstddef>
#include <cstdint>

namespace word_lattice {

constexpr unsigned word_vars = 6;  // a 64-bit word holds the minterms that differ in bits 0-5
constexpr unsigned max_high_vars = 10;

// within_word[k]: the bits of a word whose minterm has bit k set.
constexpr std::uint64_t within_word[word_vars] = {
    0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u,
};

// half_patterns.of[half][pos | abs << 3]: the minterms of one word that a cube admits, judged by
// its variables 0-2 (half 0) or 3-5 (half 1) given as pos and abs bits 0-2. Two small tables
// (1 KiB) rather than one over all six variables (32 KiB): the checker's run is short enough
// for every page it touches to count.
struct half_pattern_table {
  std::uint64_t of[2][64] = {};
  constexpr half_pattern_table() {
    for (unsigned half = 0; half < 2; ++half) {
      for (unsigned bits = 0; bits < 64; ++bits) {
        std::uint64_t pattern = ~std::uint64_t{0};
        for (unsigned k = 0; k < 3; ++k) {
          if ((bits >> (3 + k)) & 1) continue;  // absent: every minterm
          const std::uint64_t set = within_word[3 * half + k];
          pattern &= ((bits >> k) & 1) ? set : ~set;
        }
        of[half][bits] = pattern;
      }
    }
  }
};
inline constexpr half_pattern_table half_patterns;

// The minterms of one word that a cube admits, judged by its low six variables only.
inline std::uint64_t word_pattern(std::uint32_t pos, std::uint32_t abs) {
  return half_patterns.of[0][(pos & 7) | (abs & 7) << 3] &
         half_patterns.of[1][(pos >> 3 & 7) | (abs >> 3 & 7) << 3];
}

// ternary.of[b]: the bits of b (up to ten) read as base-3 digits 0 and 1, so that a cube over the
// high variables has the node ternary(pos) + 2 * ternary(abs).
struct ternary_table {
  std::uint32_t of[1u << max_high_vars] = {};
  constexpr ternary_table() {
    for (std::uint32_t b = 1; b < (1u << max_high_vars); ++b) of[b] = 3 * of[b >> 1] + (b & 1);
  }
};
inline constexpr ternary_table ternary;

constexpr std::size_t power_of_3(unsigned k) { return k == 0 ? 1 : 3 * power_of_3(k - 1); }

// The node of a cube's high part (bits 6 and up of its masks).
inline std::size_t node_of(std::uint32_t high_pos, std::uint32_t high_abs) {
  return ternary.of[high_pos & 1023] + 2 * std::size_t{ternary.of[high_abs & 1023]};
}

// Spreads the lattice's nodes down its absent variables, one at a time: for every node with
// digit j = 2 (variable j absent), calls pass(to, from) for its two halves with digit j = 0 and
// 1, `from` being the absent node. Nodes are `row_size` entries apart (pass gets the first entry
// of each row); `vars` digits, so 3^vars rows. Afterwards each node with no digit 2 has received,
// directly or through others, every node that contains it. Costs vars * 3^(vars - 1) * 2 calls.
template <class Pass>
void spread_down_absent(unsigned vars, std::size_t row_size, Pass&& pass) {
  const std::size_t size = power_of_3(vars) * row_size;
  std::size_t stride = row_size;  // 3^j rows: the nodes whose digit j is 2 are the top third
  for (unsigned j = 0; j < vars; ++j, stride *= 3) {
    for (std::size_t block = 0; block < size; block += 3 * stride) {
      for (std::size_t k = block; k < block + stride; ++k) {
        pass(k, k + 2 * stride);
        pass(k + stride, k + 2 * stride);
      }
    }
  }
}

}  // namespace word_lattice
