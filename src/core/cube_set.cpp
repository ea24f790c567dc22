#include "cube_set.h"

#include <algorithm>

#include "cube.h"
#include "minterm_text.h"

namespace {

constexpr std::uint64_t even_bits = 0x5555555555555555ull;

// A flat list of cubes of `words` words each, all cofactored into one region.
using cube_list = std::vector<std::uint64_t>;

bool intersect(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* full,
               std::size_t words) {
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint64_t x = a[w] & b[w];
    if (((x | (x >> 1)) & even_bits & full[w]) != (even_bits & full[w])) return false;
  }
  return true;
}

// The cubes of `sets` that meet `c`, each cofactored by it: the variables that `c` fixes made
// absent, so that the union holds c exactly when the list is a tautology. A cube that holds c
// alone (the common case) answers at once: `inside` is set and the list is not finished.
cube_list cofactors(const std::uint64_t* c, const std::vector<const cube_set*>& sets,
                    cube_work& work, bool& inside) {
  cube_list out;
  inside = false;
  for (const cube_set* set : sets) {
    const std::size_t words = set->words();
    const std::uint64_t* full = set->full().data();
    work.done += set->size() * words;
    for (std::size_t i = 0; i < set->size(); ++i) {
      const std::uint64_t* g = (*set)[i];
      if (!intersect(g, c, full, words)) continue;
      if (cube_contains(g, c, words)) {
        inside = true;
        return out;
      }
      for (std::size_t w = 0; w < words; ++w) out.push_back(g[w] | (~c[w] & full[w]));
    }
  }
  return out;
}

// The tautology test: every vector lies in some cube of the list.
class tautology {
 public:
  tautology(const std::vector<std::uint64_t>& full, unsigned variables, cube_work& work)
      : full_(full), words_(full.size()), variables_(variables), work_(work) {}

  containment test(cube_list list) {
    std::vector<std::uint64_t> seen(words_), binate(words_);
    while (true) {
      const std::size_t count = list.size() / words_;
      work_.done += (count + 1) * words_;
      if (work_.exhausted()) return containment::unknown;
      if (count == 0) return containment::outside;
      // The literals in use: bit 2j set where some cube excludes 0 (plain), 2j+1 where some
      // excludes 1 (complemented).
      std::fill(seen.begin(), seen.end(), 0);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t* g = list.data() + i * words_;
        bool universal = true;
        for (std::size_t w = 0; w < words_; ++w) {
          const std::uint64_t literals = ~g[w] & full_[w];
          seen[w] |= literals;
          universal = universal && literals == 0;
        }
        if (universal) return containment::inside;
      }
      // A unate variable (one polarity only) is set against its literals: the cubes that have
      // one drop out, and the union is a tautology exactly when the rest is.
      bool any_unate = false, any_binate = false;
      std::vector<std::uint64_t> unate(words_);
      for (std::size_t w = 0; w < words_; ++w) {
        const std::uint64_t both = seen[w] & (seen[w] >> 1) & even_bits;
        binate[w] = both;
        unate[w] = seen[w] & ~(both | (both << 1));
        any_unate = any_unate || unate[w] != 0;
        any_binate = any_binate || both != 0;
      }
      if (any_unate) {
        cube_list kept;
        for (std::size_t i = 0; i < count; ++i) {
          const std::uint64_t* g = list.data() + i * words_;
          bool drops = false;
          for (std::size_t w = 0; w < words_ && !drops; ++w) drops = (~g[w] & unate[w]) != 0;
          if (!drops) kept.insert(kept.end(), g, g + words_);
        }
        list.swap(kept);
        continue;
      }
      if (!any_binate) return containment::outside;  // not reached: a cube would be universal
      const unsigned v = most_binate(list, binate);
      const std::size_t w = v / 32;
      const unsigned shift = 2 * (v % 32);
      bool unknown = false;
      for (const std::uint64_t allowed : {std::uint64_t{2}, std::uint64_t{1}}) {
        cube_list half;
        for (std::size_t i = 0; i < count; ++i) {
          const std::uint64_t* g = list.data() + i * words_;
          if (((g[w] >> shift) & allowed) == 0) continue;
          const std::size_t at = half.size();
          half.insert(half.end(), g, g + words_);
          half[at + w] |= std::uint64_t{3} << shift;
        }
        const containment answer = test(std::move(half));
        if (answer == containment::outside) return answer;
        unknown = unknown || answer == containment::unknown;
        if (unknown) return containment::unknown;
      }
      return containment::inside;
    }
  }

 private:
  // The binate variable with the most literals; the first of them on a tie.
  unsigned most_binate(const cube_list& list, const std::vector<std::uint64_t>& binate) {
    counts_.assign(variables_, 0);
    const std::size_t count = list.size() / words_;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t* g = list.data() + i * words_;
      for (std::size_t w = 0; w < words_; ++w) {
        std::uint64_t literals = ~g[w] & full_[w];
        literals = (literals | (literals >> 1)) & binate[w];
        for (; literals != 0; literals &= literals - 1) {
          ++counts_[w * 32 + lowest_bit(literals) / 2];
        }
      }
    }
    work_.done += count * words_;
    return static_cast<unsigned>(std::max_element(counts_.begin(), counts_.end()) -
                                 counts_.begin());
  }

  const std::vector<std::uint64_t>& full_;
  std::size_t words_;
  unsigned variables_;
  cube_work& work_;
  std::vector<std::uint32_t> counts_;
};

// The value variable j may take in cube c: 1 (may be 0), 2 (may be 1) or 3 (either).
unsigned allowed_values(const std::uint64_t* c, unsigned j) {
  return static_cast<unsigned>((c[j / 32] >> (2 * (j % 32))) & 3);
}

void fix_value(std::uint64_t* c, unsigned j, unsigned value) {
  const unsigned shift = 2 * (j % 32);
  c[j / 32] =
      (c[j / 32] & ~(std::uint64_t{3} << shift)) | (std::uint64_t{value ? 2u : 1u} << shift);
}

// The lowest vector of `region` outside the union whose cofactors are `list`, fixing the
// variables from j on one at a time; with a bound, `less` says the vector fixed so far is
// already below it.
class lowest_search {
 public:
  lowest_search(const cube_set& space, cube_work& work, const std::vector<std::uint64_t>* below)
      : space_(space), work_(work), below_(below) {}

  containment find(std::vector<std::uint64_t>& region, const cube_list& list, unsigned j,
                   bool less) {
    const std::size_t words = space_.words();
    const containment here = tautology(space_.full(), space_.variables(), work_).test(list);
    if (here != containment::outside) return here;
    for (; j < space_.variables(); ++j) {
      const unsigned allowed = allowed_values(region.data(), j);
      if (allowed != 3) {
        const unsigned value = allowed == 2 ? 1 : 0;
        if (!less && below_) {
          const unsigned bound = allowed_values(below_->data(), j) == 2 ? 1 : 0;
          if (value > bound) return containment::outside;
          less = value < bound;
        }
        continue;
      }
      for (unsigned value = 0; value < 2; ++value) {
        bool child_less = less;
        if (!less && below_) {
          const unsigned bound = allowed_values(below_->data(), j) == 2 ? 1 : 0;
          if (value > bound) continue;
          child_less = value < bound;
        }
        cube_list half;
        const std::size_t w = j / 32;
        const unsigned shift = 2 * (j % 32);
        const std::uint64_t keep = value ? 2 : 1;
        for (std::size_t i = 0; i < list.size() / words; ++i) {
          const std::uint64_t* g = list.data() + i * words;
          if (((g[w] >> shift) & keep) == 0) continue;
          const std::size_t at = half.size();
          half.insert(half.end(), g, g + words);
          half[at + w] |= std::uint64_t{3} << shift;
        }
        std::vector<std::uint64_t> child = region;
        fix_value(child.data(), j, value);
        const containment answer = find(child, half, j + 1, child_less);
        if (answer == containment::unknown) return answer;
        if (answer == containment::outside && found_) {
          region = child;
          return answer;
        }
      }
      return containment::outside;  // every vector outside lies at or above the bound
    }
    // Every variable is fixed: the region is one vector, outside the union.
    if (below_ && !less) return containment::outside;
    found_ = true;
    return containment::outside;
  }

  bool found() const { return found_; }

 private:
  const cube_set& space_;
  cube_work& work_;
  const std::vector<std::uint64_t>* below_;
  bool found_ = false;
};

}  // namespace

cube_set::cube_set(unsigned variables)
    : variables_(variables),
      words_(variables == 0 ? 1 : (variables + 31) / 32),
      full_(words_, ~std::uint64_t{0}) {
  // With no variables a cube still takes one word (of no bits), so that lists divide evenly.
  if (variables % 32 != 0 || variables == 0) {
    full_.back() = (std::uint64_t{1} << (2 * (variables % 32))) - 1;
  }
}

void cube_set::add(const std::uint64_t* c) { bits_.insert(bits_.end(), c, c + words_); }

void cube_set::add_text(const char* text) {
  const std::size_t at = bits_.size();
  bits_.resize(at + words_, 0);
  for (unsigned j = 0; j < variables_; ++j) {
    const std::uint64_t pair = text[j] == '1' ? 2 : text[j] == '0' ? 1 : 3;
    bits_[at + j / 32] |= pair << (2 * (j % 32));
  }
}

bool cubes_intersect(const std::uint64_t* a, const std::uint64_t* b, const cube_set& space) {
  return intersect(a, b, space.full().data(), space.words());
}

bool cube_contains(const std::uint64_t* outer, const std::uint64_t* inner, std::size_t words) {
  for (std::size_t w = 0; w < words; ++w) {
    if ((inner[w] & ~outer[w]) != 0) return false;
  }
  return true;
}

unsigned cube_literals(const std::uint64_t* c, const cube_set& space) {
  unsigned count = 0;
  for (std::size_t w = 0; w < space.words(); ++w) {
    const std::uint64_t literals = ~c[w] & space.full()[w];
    count += bit_count_64((literals | (literals >> 1)) & even_bits);
  }
  return count;
}

std::string cube_text(const std::uint64_t* c, unsigned variables) {
  std::string out(variables, '-');
  for (unsigned j = 0; j < variables; ++j) {
    const unsigned allowed = allowed_values(c, j);
    out[j] = allowed == 2 ? '1' : allowed == 1 ? '0' : '-';
  }
  return out;
}

containment cube_in_union(const std::uint64_t* c, const std::vector<const cube_set*>& sets,
                          cube_work& work, std::vector<std::uint64_t>* lowest,
                          const std::vector<std::uint64_t>* below) {
  if (sets.empty()) return containment::unknown;
  const cube_set& space = *sets.front();
  bool inside = false;
  const cube_list list = cofactors(c, sets, work, inside);
  if (inside) return work.exhausted() ? containment::unknown : containment::inside;
  if (!lowest) return tautology(space.full(), space.variables(), work).test(list);
  std::vector<std::uint64_t> region(c, c + space.words());
  lowest_search search(space, work, below);
  const containment answer = search.find(region, list, 0, false);
  if (answer == containment::outside && search.found()) *lowest = region;
  if (answer == containment::outside && !search.found()) lowest->clear();
  return answer;
}

std::string minterm_text(const std::vector<std::uint64_t>& minterm, unsigned variables) {
  return zero_one_text(variables,
                       [&](unsigned j) { return allowed_values(minterm.data(), j) == 2; });
}
