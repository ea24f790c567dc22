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

// walk_steps[x]: 2^(set bits of x), the words a cube with free high variables x walks to. A
// lookup, since it is summed over every cube to choose the marking's way.
struct walk_step_table {
  std::uint16_t of[1 << 10] = {};
  constexpr walk_step_table() {
    of[0] = 1;
    for (unsigned x = 1; x < (1u << 10); ++x)
      of[x] = static_cast<std::uint16_t>(2 * of[x & (x - 1)]);
  }
};
constexpr walk_step_table walk_steps;

constexpr std::size_t power_of_3(unsigned k) { return k == 0 ? 1 : 3 * power_of_3(k - 1); }

// Spreads every merged row down to the upper minterms it contains, one variable at a time: a
// row with upper variable j absent passes its words to its two halves with variable j
// complemented and uncomplemented. Afterwards the row of each full upper minterm holds the
// union of the rows of all cubes containing it. Rows are `row_size` words long; costs
// upper_vars * 3^(upper_vars - 1) row operations whatever the cubes.
void spread_absent_variables(std::vector<std::uint64_t>& merged, unsigned upper_vars,
                             std::size_t row_size) {
  std::size_t stride = row_size;  // 3^j rows
  for (unsigned j = 0; j < upper_vars; ++j, stride *= 3) {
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

  // The high variables split into upper ones, over which cubes are merged into rows numbered in
  // base 3 and then spread, and lower ones, whose free values each cube walks within its row.
  // Walking all of them costs 2^(absent high variables) per cube; merging the upper ones costs
  // about upper_vars * 3^upper_vars rows whatever the cubes. The merged table is kept within
  // 8,192 words (64 KiB): touching fresh memory costs more than the word operations it saves.
  unsigned upper_vars = 0;
  while (upper_vars < high_vars &&
         power_of_3(upper_vars + 1) << (high_vars - upper_vars - 1) <= 8192) {
    ++upper_vars;
  }
  const std::uint32_t lower_high = (std::uint32_t{1} << (high_vars - upper_vars)) - 1;
  std::uint64_t walk_all = 0, walk_lower = 0;
  for (std::size_t i = 0; i < cubes; ++i) {
    const std::uint32_t free_high = (abs[i] & all_vars) >> word_vars;
    walk_all += walk_steps.of[free_high];
    walk_lower += walk_steps.of[free_high & lower_high];
  }
  const std::uint64_t spread_steps = std::uint64_t{upper_vars} * power_of_3(upper_vars)
                                     << (high_vars - upper_vars);
  if (walk_all <= walk_lower + spread_steps) upper_vars = 0;
  const unsigned lower_vars = high_vars - upper_vars;
  const std::uint32_t lower_mask = (std::uint32_t{1} << lower_vars) - 1;

  // ternary[x]: x read as base-3 digits, so that ternary[pos] + 2 * ternary[abs] numbers each
  // upper cube uniquely (digit 0: complemented, 1: uncomplemented, 2: absent).
  std::vector<std::uint32_t> ternary(std::size_t{1} << upper_vars);
  for (std::size_t x = 1; x < ternary.size(); ++x) {
    ternary[x] = 3 * ternary[x >> 1] + static_cast<std::uint32_t>(x & 1);
  }
  std::vector<std::uint64_t> merged(power_of_3(upper_vars) << lower_vars);
  for (std::size_t i = 0; i < cubes; ++i) {
    if (!covers_something(i)) continue;
    const std::uint32_t a = abs[i] & all_vars;
    const std::uint64_t pattern = word_pattern(pos[i], a);
    const std::uint32_t high_pos = std::uint32_t{pos[i]} >> word_vars;
    const std::uint32_t high_abs = a >> word_vars;
    std::uint64_t* const row =
        merged.data() +
        ((ternary[high_pos >> lower_vars] + 2 * ternary[high_abs >> lower_vars]) << lower_vars);
    const std::uint32_t lower_pos = high_pos & lower_mask;
    const std::uint32_t lower_abs = high_abs & lower_mask;
    for (std::uint32_t free = lower_abs;; free = (free - 1) & lower_abs) {
      row[lower_pos | free] |= pattern;
      if (free == 0) break;
    }
  }
  spread_absent_variables(merged, upper_vars, std::size_t{1} << lower_vars);

  const std::size_t minterms = std::size_t{1} << n;
  for (std::size_t high = 0; high << word_vars < minterms; ++high) {
    const std::uint64_t word =
        merged[(std::size_t{ternary[high >> lower_vars]} << lower_vars) | (high & lower_mask)];
    std::uint8_t* const out = covered + (high << word_vars);
    const std::size_t size = minterms < 64 ? minterms : 64;
    for (std::size_t k = 0; k < size; ++k) {  // without branches: covers look random
      out[k] = static_cast<std::uint8_t>(out[k] | ((word >> k) & 1));
    }
  }
}
