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

// The minterms j < min(64, 2^n) with (j & ~abs) == pos on the low six bits: per variable, the
// positions where its bit is 1 or 0, or all of them when it is absent.
inline std::uint64_t low_pattern(std::uint16_t pos, std::uint16_t abs, unsigned variables) {
  static constexpr std::uint64_t bit_set[6] = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu,
                                               0xF0F0F0F0F0F0F0F0u, 0xFF00FF00FF00FF00u,
                                               0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};
  const unsigned low_bits = variables < 6 ? variables : 6;
  std::uint64_t pattern =
      low_bits == 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << (1u << low_bits)) - 1;
  for (unsigned k = 0; k < low_bits; ++k) {
    if ((abs >> k) & 1) continue;
    pattern &= ((pos >> k) & 1) ? bit_set[k] : ~bit_set[k];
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

// For every cube over the high variables (above the low six), the union of the words it
// reaches: 3^(n-6) words, at most 59,049. A question "does this cube meet the set?" then costs
// one look-up instead of a walk over up to 1,024 words.
class cube_unions {
 public:
  explicit cube_unions(const minterm_set& set)
      : high_(set.variables() > 6 ? set.variables() - 6 : 0) {
    std::size_t size = 1;
    for (unsigned i = 0; i < high_; ++i) size *= 3;
    unions_.resize(size);
    for (std::size_t t = 0; t < size; ++t) {
      // A free variable (digit 2) unites its two halves, which come earlier in this order.
      std::size_t rest = t, power = 1, binary = 0, free_power = 0;
      for (unsigned i = 0; i < high_; ++i, rest /= 3, power *= 3) {
        const std::size_t digit = rest % 3;
        if (digit == 2) free_power = power;
        binary |= (digit & 1) << i;
      }
      unions_[t] = free_power == 0 ? set.word(binary)
                                   : unions_[t - 2 * free_power] | unions_[t - free_power];
    }
  }

  // True when the cube holds some minterm of the set.
  bool meets(std::uint16_t pos, std::uint16_t abs, unsigned variables) const {
    std::size_t t = 0, power = 1;
    for (unsigned i = 0; i < high_; ++i, power *= 3) {
      const unsigned bit = i + 6;
      t += power * (((abs >> bit) & 1) ? 2u : (pos >> bit) & 1u);
    }
    return (unions_[t] & low_pattern(pos, abs, variables)) != 0;
  }

 private:
  unsigned high_;
  std::vector<std::uint64_t> unions_;
};
