#include "cover_marking.h"

#include <vector>

namespace {

constexpr unsigned word_vars = 6;  // a 64-bit word holds the minterms that differ in bits 0-5

// within_word[k]: the bits of a word whose minterm has bit k set.
constexpr std::uint64_t within_word[word_vars] = {
    0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u,
};

// The minterms of one word that a cube admits, judged by its low six variables only.
std::uint64_t word_pattern(std::uint32_t pos, std::uint32_t abs) {
  std::uint64_t pattern = ~std::uint64_t{0};
  for (unsigned k = 0; k < word_vars; ++k) {
    const std::uint32_t bit = std::uint32_t{1} << k;
    if (abs & bit) continue;
    pattern &= (pos & bit) ? within_word[k] : ~within_word[k];
  }
  return pattern;
}

struct high_cube {
  std::uint32_t pos, abs, key;
};

}  // namespace

void mark_covered(const std::uint16_t* pos, const std::uint16_t* abs, std::size_t cubes, unsigned n,
                  std::uint8_t* covered) {
  const unsigned high_vars = n > word_vars ? n - word_vars : 0;
  const std::uint32_t all_vars = (std::uint32_t{1} << n) - 1;

  // ternary[x]: x read as base-3 digits, so that pos + 2 * abs numbers each high cube uniquely
  // (digit 0: complemented, 1: uncomplemented, 2: absent).
  std::vector<std::uint32_t> ternary(std::size_t{1} << high_vars);
  for (std::size_t x = 1; x < ternary.size(); ++x) {
    ternary[x] = 3 * ternary[x >> 1] + static_cast<std::uint32_t>(x & 1);
  }

  // Merge the cubes that agree above the low six variables.
  std::vector<std::uint64_t> merged(std::size_t{2} * ternary.back() + 1);  // 3^high_vars keys
  std::vector<high_cube> distinct;
  for (std::size_t i = 0; i < cubes; ++i) {
    const std::uint32_t p = pos[i];
    const std::uint32_t a = abs[i] & all_vars;                // bits beyond n never decide
    if ((p & abs[i]) != 0 || (p & ~all_vars) != 0) continue;  // such a cube covers nothing
    const high_cube high{p >> word_vars, a >> word_vars,
                         ternary[p >> word_vars] + 2 * ternary[a >> word_vars]};
    if (merged[high.key] == 0) distinct.push_back(high);
    merged[high.key] |= word_pattern(p, a);  // never 0: every cube admits some minterm
  }

  // Each merged cube reaches the words whose high bits match it: walk the subsets of its
  // absent high variables.
  std::vector<std::uint64_t> words(std::size_t{1} << high_vars);
  for (const high_cube& high : distinct) {
    const std::uint64_t pattern = merged[high.key];
    std::uint32_t free = high.abs;
    while (true) {
      words[high.pos | free] |= pattern;
      if (free == 0) break;
      free = (free - 1) & high.abs;
    }
  }

  const std::size_t minterms = std::size_t{1} << n;
  for (std::size_t m = 0; m < minterms; ++m) {
    if ((words[m >> word_vars] >> (m & 63)) & 1) covered[m] = 1;
  }
}
