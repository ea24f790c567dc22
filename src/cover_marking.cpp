#include "cover_marking.h"

#include <vector>

namespace {

constexpr unsigned word_vars = 6;  // a 64-bit word holds the minterms that differ in bits 0-5

// within_word[k]: the bits of a word whose minterm has bit k set.
constexpr std::uint64_t within_word[word_vars] = {
    0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u,
};

// The minterms of one word that a cube admits, judged by three of its low six variables
// (first_var to first_var + 2) given as pos and abs bits 0-2.
constexpr std::uint64_t three_var_pattern(unsigned first_var, unsigned pos, unsigned abs) {
  std::uint64_t pattern = ~std::uint64_t{0};
  for (unsigned k = 0; k < 3; ++k) {
    if ((abs >> k) & 1) continue;
    const std::uint64_t set = within_word[first_var + k];
    pattern &= ((pos >> k) & 1) ? set : ~set;
  }
  return pattern;
}

// patterns[half][pos | abs << 3]: the word pattern of variables 0-2 (half 0) or 3-5 (half 1).
struct word_patterns {
  std::uint64_t of[2][64] = {};
  constexpr word_patterns() {
    for (unsigned half = 0; half < 2; ++half) {
      for (unsigned bits = 0; bits < 64; ++bits) {
        of[half][bits] = three_var_pattern(3 * half, bits & 7, bits >> 3);
      }
    }
  }
};
constexpr word_patterns patterns;

// The minterms of one word that a cube admits, judged by its low six variables only.
std::uint64_t word_pattern(std::uint32_t pos, std::uint32_t abs) {
  return patterns.of[0][(pos & 7) | (abs & 7) << 3] &
         patterns.of[1][(pos >> 3 & 7) | (abs >> 3 & 7) << 3];
}

// The number of set bits, without a library call on targets that lack an instruction for it.
constexpr unsigned bit_count(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return (((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}

constexpr std::size_t power_of_3(unsigned k) { return k == 0 ? 1 : 3 * power_of_3(k - 1); }

// Spreads every merged cube down to the high minterms it contains, one variable at a time: a
// cube with variable j absent passes its pattern to its two halves with variable j
// complemented and uncomplemented. Afterwards the key of each full high minterm holds the union
// of the patterns of all cubes containing it. Costs high_vars * 3^(high_vars - 1) steps
// whatever the cubes.
void spread_absent_variables(std::vector<std::uint64_t>& merged, unsigned high_vars) {
  std::size_t stride = 1;  // 3^j
  for (unsigned j = 0; j < high_vars; ++j, stride *= 3) {
    for (std::size_t block = 0; block < merged.size(); block += 3 * stride) {
      for (std::size_t k = block; k < block + stride; ++k) {
        const std::uint64_t absent = merged[k + 2 * stride];
        merged[k] |= absent;
        merged[k + stride] |= absent;
      }
    }
  }
}

}  // namespace

void mark_covered(const std::uint16_t* pos, const std::uint16_t* abs, std::size_t cubes, unsigned n,
                  std::uint8_t* covered) {
  const unsigned high_vars = n > word_vars ? n - word_vars : 0;
  const std::uint32_t all_vars = (std::uint32_t{1} << n) - 1;
  // A cube with pos and abs overlapping, or with pos bits beyond n, covers nothing; abs bits
  // beyond n never decide.
  const auto covers_something = [&](std::size_t i) {
    return (pos[i] & abs[i]) == 0 && (pos[i] & ~all_vars) == 0;
  };

  // Walking each cube's words costs 2^(absent high variables) per cube; merging the cubes over
  // a table of all 3^high_vars high cubes and spreading them costs about high_vars * 3^high_vars
  // whatever the cubes. Take the cheaper.
  std::uint64_t walk_steps = 0;
  for (std::size_t i = 0; i < cubes; ++i) {
    walk_steps += std::uint64_t{1} << bit_count((abs[i] & all_vars) >> word_vars);
  }
  std::vector<std::uint64_t> words(std::size_t{1} << high_vars);
  const std::size_t high_cubes = power_of_3(high_vars);
  if (walk_steps <= std::uint64_t{high_vars} * high_cubes) {
    for (std::size_t i = 0; i < cubes; ++i) {
      if (!covers_something(i)) continue;
      const std::uint32_t a = abs[i] & all_vars;
      const std::uint64_t pattern = word_pattern(pos[i], a);
      const std::uint32_t high_pos = std::uint32_t{pos[i]} >> word_vars;
      const std::uint32_t high_abs = a >> word_vars;
      for (std::uint32_t free = high_abs;; free = (free - 1) & high_abs) {
        words[high_pos | free] |= pattern;
        if (free == 0) break;
      }
    }
  } else {
    // ternary[x]: x read as base-3 digits, so that ternary[pos] + 2 * ternary[abs] numbers each
    // high cube uniquely (digit 0: complemented, 1: uncomplemented, 2: absent).
    std::vector<std::uint32_t> ternary(std::size_t{1} << high_vars);
    for (std::size_t x = 1; x < ternary.size(); ++x) {
      ternary[x] = 3 * ternary[x >> 1] + static_cast<std::uint32_t>(x & 1);
    }
    std::vector<std::uint64_t> merged(high_cubes);
    for (std::size_t i = 0; i < cubes; ++i) {
      if (!covers_something(i)) continue;
      const std::uint32_t a = abs[i] & all_vars;
      merged[ternary[pos[i] >> word_vars] + 2 * ternary[a >> word_vars]] |= word_pattern(pos[i], a);
    }
    spread_absent_variables(merged, high_vars);
    for (std::size_t x = 0; x < words.size(); ++x) words[x] = merged[ternary[x]];
  }

  const std::size_t minterms = std::size_t{1} << n;
  for (std::size_t m = 0; m < minterms; ++m) {  // without branches: covers look random
    covered[m] = static_cast<std::uint8_t>(covered[m] | ((words[m >> word_vars] >> (m & 63)) & 1));
  }
}
