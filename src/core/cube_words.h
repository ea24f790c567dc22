#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cube.h"
#include "word_lattice.h"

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
  const std::uint64_t pattern = word_lattice::word_pattern(pos, abs);
  if (variables >= 6) return pattern;
  // Fewer variables: the bits of the unused ones are 0 in every minterm.
  const std::uint64_t minterms = (std::uint64_t{1} << (1u << variables)) - 1;
  return pattern & minterms;
}

// The index of a cube's high part (variables 6 and up) in the lattice of cubes over them.
inline std::size_t lattice_index(std::uint16_t pos, std::uint16_t abs) {
  return word_lattice::node_of(std::uint32_t{pos} >> 6, std::uint32_t{abs} >> 6);
}

// Calls visit(word_index, pattern) for every word the cube reaches; stops early when visit
// returns false. Returns false when it stopped early.
template <class Visit>
bool for_each_cube_word(std::uint16_t pos, std::uint16_t abs, unsigned variables, Visit&& visit) {
  const std::uint64_t pattern = low_pattern(pos, abs, variables);
  const std::uint32_t free_high = variables > 6 ? (abs >> 6) : 0;
  const std::uint32_t fixed_high = variables > 6 ? (pos >> 6) : 0;
  return for_each_minterm(fixed_high, free_high, [&](std::uint32_t word) {
    return static_cast<bool>(visit(static_cast<std::size_t>(word), pattern));
  });
}

// For every cube over the high variables (above the low six), the union of the words it
// reaches: 3^(n-6) words, at most 59,049. A question "does this cube meet the set?" then costs
// one look-up instead of a walk over up to 1,024 words.
class cube_unions {
 public:
  // `storage` is memory to reuse (each of its words is overwritten): a table that is filled
  // once and read a few times costs more in fresh pages than in work.
  explicit cube_unions(const minterm_set& set, std::vector<std::uint64_t> storage = {})
      : high_(set.variables() > 6 ? set.variables() - 6 : 0), unions_(std::move(storage)) {
    const std::size_t size = word_lattice::power_of_3(high_);
    unions_.resize(size);
    // In index order, with the node's digits kept as a counter (no division per node): a leaf
    // (no digit 2) is a word of the set; a free variable (digit 2) unites its two halves, which
    // come earlier in this order.
    unsigned digits[10] = {};
    std::size_t step[10] = {1};
    for (unsigned j = 1; j < 10; ++j) step[j] = 3 * step[j - 1];
    std::size_t binary = 0;  // the 0/1 digits as bits
    unsigned twos = 0;       // the digits that are 2, as bits
    for (std::size_t t = 0; t < size; ++t) {
      if (twos == 0) {
        unions_[t] = set.word(binary);
      } else {
        const unsigned j = lowest_bit(twos);
        unions_[t] = unions_[t - 2 * step[j]] | unions_[t - step[j]];
      }
      for (unsigned j = 0; j < high_; ++j) {  // the next index's digits
        if (digits[j] == 2) {
          digits[j] = 0;
          twos &= ~(1u << j);
          continue;
        }
        if (++digits[j] == 1) {
          binary |= std::size_t{1} << j;
        } else {
          binary &= ~(std::size_t{1} << j);
          twos |= 1u << j;
        }
        break;
      }
    }
  }

  // True when the cube holds some minterm of the set.
  bool meets(std::uint16_t pos, std::uint16_t abs, unsigned variables) const {
    return (unions_[lattice_index(pos, abs)] & low_pattern(pos, abs, variables)) != 0;
  }
  // The union at a lattice index, for callers that step from a cube to its neighbours: changing
  // high variable 6 + j moves the index by a multiple of 3^j (its digit: 0 complemented, 1
  // plain, 2 absent).
  std::uint64_t at(std::size_t lattice) const { return unions_[lattice]; }

 private:
  unsigned high_;
  std::vector<std::uint64_t> unions_;
};

// The minterms that a list of cubes covers at least once and at least twice. Each cube is put on
// its node of the lattice of cubes over the high variables (its pattern over the low six as a
// word), then the nodes are spread down one free variable at a time, so that every cube reaches
// every word it covers exactly once: at most 10 * 3^9 word operations over 16 variables,
// whatever the cubes are.
struct coverage_counts {
  minterm_set once;
  minterm_set twice;
};

// `once` and `twice` are the lattice's working memory, left for the caller to reuse (as the
// storage of a cube_unions, say).
template <class Cubes>
coverage_counts count_coverage(unsigned variables, const Cubes& cubes,
                               std::vector<std::uint64_t>& once,
                               std::vector<std::uint64_t>& twice) {
  const unsigned high = variables > 6 ? variables - 6 : 0;
  const std::size_t size = word_lattice::power_of_3(high);
  once.assign(size, 0);
  twice.assign(size, 0);
  const auto merge = [&](std::size_t into, std::uint64_t o, std::uint64_t t) {
    twice[into] |= t | (once[into] & o);
    once[into] |= o;
  };
  for (const auto& c : cubes)
    merge(lattice_index(c.pos, c.abs), low_pattern(c.pos, c.abs, variables), 0);
  word_lattice::spread_down_absent(
      high, 1, [&](std::size_t to, std::size_t from) { merge(to, once[from], twice[from]); });
  coverage_counts counts{minterm_set(variables), minterm_set(variables)};
  for (std::size_t binary = 0; binary < counts.once.word_count(); ++binary) {
    const std::size_t leaf = word_lattice::ternary.of[binary];
    counts.once.word(binary) = once[leaf];
    counts.twice.word(binary) = twice[leaf];
  }
  return counts;
}

template <class Cubes>
coverage_counts count_coverage(unsigned variables, const Cubes& cubes) {
  std::vector<std::uint64_t> once, twice;
  return count_coverage(variables, cubes, once, twice);
}

// Calls visit(m) for each set bit of `bits`, word `word_index` of a minterm set, lowest first.
template <class Visit>
void for_each_bit(std::uint64_t bits, std::size_t word_index, Visit&& visit) {
  for (; bits != 0; bits &= bits - 1) {
    visit(static_cast<std::uint32_t>(word_index * 64 + lowest_bit(bits)));
  }
}

// The index of a cube among all 3^n cubes: a digit per variable, 0 complemented, 1 plain, 2
// absent. The low ten variables' digits as a lattice node, then the high six's above them.
inline std::size_t cube_index(std::uint16_t pos, std::uint16_t abs) {
  using word_lattice::node_of;
  using word_lattice::power_of_3;
  return node_of(pos, abs) + power_of_3(10) * node_of(pos >> 10u, abs >> 10u);
}
