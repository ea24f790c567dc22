#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Sets of minterms over n <= 16 variables as 64-bit words: minterm m is bit m % 64 of word
// m / 64. A cube (pos, abs; covers m when (m & ~abs) == pos) meets each word in a fixed pattern
// over the low six variables, and reaches the words that its free high variables allow, so a
// question about a cube costs one operation per word it reaches rather than one per minterm.
class minterm_set {
 public:
  explicit minterm_set(unsigned variables)
      : variables_(variables), words_(variables >= 6 ? std::size_t{1} << (variables - 6) : 1) {}

  void insert(std::uint32_t m) { words_[m >> 6] |= std::uint64_t{1} << (m & 63); }
  bool contains(std::uint32_t m) const { return (words_[m >> 6] >> (m & 63)) & 1; }
  std::uint64_t& word(std::size_t w) { return words_[w]; }
  std::uint64_t word(std::size_t w) const { return words_[w]; }
  std::size_t word_count() const { return words_.size(); }
  unsigned variables() const { return variables_; }

 private:
  unsigned variables_;
  std::vector<std::uint64_t> words_;
};

// The minterms j < min(64, 2^n) with (j & ~abs) == pos on the low six bits.
inline std::uint64_t low_pattern(std::uint16_t pos, std::uint16_t abs, unsigned variables) {
  const unsigned low_bits = variables < 6 ? variables : 6;
  const std::uint32_t low_mask = (1u << low_bits) - 1;
  std::uint64_t pattern = 0;
  for (std::uint32_t j = 0; j <= low_mask; ++j) {
    if ((j & ~std::uint32_t{abs} & low_mask) == (pos & low_mask)) pattern |= std::uint64_t{1} << j;
  }
  return pattern;
}

// Calls visit(word_index, pattern) for every word the cube reaches; stops early when visit
// returns false. Returns false when it stopped early.
template <class Visit>
bool for_each_cube_word(std::uint16_t pos, std::uint16_t abs, unsigned variables, Visit&& visit) {
  const std::uint64_t pattern = low_pattern(pos, abs, variables);
  const std::uint32_t free_high = variables > 6 ? (abs >> 6) : 0;
  const std::uint32_t fixed_high = variables > 6 ? (pos >> 6) : 0;
  for (std::uint32_t free = free_high;; free = (free - 1) & free_high) {
    if (!visit(static_cast<std::size_t>(fixed_high | free), pattern)) return false;
    if (free == 0) return true;
  }
}
