#include "product_list.h"

#include <algorithm>

#include "cube_words.h"
#include "measurement.h"
#include "product_zero_tables.h"
#include "word_lattice.h"

product_report product_list::operator[](std::size_t i) const {
  product_report p;
  p.index = i;
  p.pos = pos_[i];
  p.abs = abs_[i];
  p.line = line(i);
  p.literals = variables_ - bit_count(p.abs);
  p.implicant = has(i, implicant_flag);
  p.prime = has(i, prime_flag);
  p.redundant = has(i, redundant_flag);
  p.essential = has(i, essential_flag);
  if (p.implicant && !p.prime) {
    p.removable = zero_tables_->removable(p.pos, p.abs);
    p.expands_to = zero_tables_->expansion(p.pos, p.abs, p.removable);
  }
  if (!p.implicant) covered_zeros(i, 0, power2(variables_), p.covered_zeros);
  if (has(i, duplicate_flag)) {
    const auto key = static_cast<std::uint32_t>(cube_index(p.pos, p.abs));
    p.duplicate_of = std::lower_bound(copy_firsts_.begin(), copy_firsts_.end(),
                                      std::pair<std::uint32_t, std::size_t>{key, 0})
                         ->second;
  }
  return p;
}

void product_list::covered_zeros(std::size_t i, std::uint32_t from, std::uint32_t to,
                                 std::vector<std::uint32_t>& out) const {
  if (has(i, implicant_flag) || from >= to) return;
  const std::size_t first_word = from / 64, last_word = (to - 1) / 64;
  // The words the cube reaches lie between its fixed high bits and those with every free one.
  const unsigned high = variables_ > 6 ? 6 : 16;
  const std::size_t lowest = std::size_t{pos_[i]} >> high,
                    highest = (std::size_t{pos_[i]} | std::size_t{abs_[i]}) >> high;
  if (highest < first_word || lowest > last_word) return;
  const std::size_t start = out.size();
  for_each_cube_word(pos_[i], abs_[i], variables_, [&](std::size_t w, std::uint64_t pattern) {
    if (w >= first_word && w <= last_word) {
      for_each_bit(zero_tables_->zeros.word(w) & pattern, w, [&](std::uint32_t m) {
        if (m >= from && m < to) out.push_back(m);
      });
    }
    return true;
  });
  // The words come highest first when high variables are free.
  if (lowest != highest) std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

namespace {

// How many products cover each minterm, counted on the lattice of cubes over the high variables
// (above the low six) with 64 counters per node, one per low position, then spread down one
// free variable at a time as count_coverage does: a product costs one addition per minterm of its
// low pattern however many minterms it has above, and the spreading at most 10 * 3^9 * 128.
template <class Count>
class cover_counts {
 public:
  explicit cover_counts(unsigned n)
      : n_(n), high_(n > 6 ? n - 6 : 0), counts_(word_lattice::power_of_3(high_) * 64) {}

  void add(std::uint16_t pos, std::uint16_t abs) {
    Count* const node = &counts_[lattice_index(pos, abs) * 64];
    for_each_bit(low_pattern(pos, abs, n_), 0, [&](std::uint32_t j) { ++node[j]; });
  }

  // After the last add: a node with a free variable hands its counts to its two halves, which
  // come earlier in index order; the lowest free variable is taken, so that each minterm gets
  // every count once.
  void spread() {
    std::size_t step[10] = {1};
    for (unsigned j = 1; j < 10; ++j) step[j] = 3 * step[j - 1];
    for (std::size_t t = counts_.size() / 64; t-- > 0;) {
      std::size_t rest = t;
      unsigned j = 0;
      while (j < high_ && rest % 3 != 2) {
        rest /= 3;
        ++j;
      }
      if (j == high_) continue;
      const Count* const from = &counts_[t * 64];
      Count* const complemented = &counts_[(t - 2 * step[j]) * 64];
      Count* const plain = &counts_[(t - step[j]) * 64];
      for (unsigned k = 0; k < 64; ++k) {
        complemented[k] += from[k];
        plain[k] += from[k];
      }
    }
  }

  std::size_t of(std::uint32_t m) const {
    // A count above SIZE_MAX needs more products than memory holds.
    return static_cast<std::size_t>(
        counts_[lattice_index(static_cast<std::uint16_t>(m), 0) * 64 + (m & 63)]);
  }

 private:
  unsigned n_, high_;
  std::vector<Count> counts_;
};

template <class Count>
std::vector<std::size_t> count_per_minterm(const product_list& products, unsigned n) {
  cover_counts<Count> counts(n);
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (!products.has(i, product_list::implicant_flag)) {
      counts.add(products.pos(i), products.abs(i));
    }
  }
  counts.spread();
  std::vector<std::size_t> per_minterm(power2(n));
  for (std::uint32_t m = 0; m < per_minterm.size(); ++m) per_minterm[m] = counts.of(m);
  return per_minterm;
}

}  // namespace

std::vector<std::size_t> product_list::zero_coverer_counts() const {
  return size() <= UINT32_MAX ? count_per_minterm<std::uint32_t>(*this, variables_)
                              : count_per_minterm<std::uint64_t>(*this, variables_);
}
