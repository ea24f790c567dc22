#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cube.h"

struct product_report {
  std::size_t index = 0;  // from 0, as in the checker's listing
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
  std::uint64_t line = 1;  // 1 + the line feeds before the record's first character
  unsigned literals = 0;
  std::vector<std::uint32_t> covered_zeros;
  bool implicant = false;  // covers no zero
  // The literals whose removal alone leaves an implicant, as bits (bit k: the variable of
  // minterm bit k).
  std::uint16_t removable = 0;
  std::optional<cube> expands_to;  // for an implicant that is not prime: a prime containing it
  bool prime = false;              // an implicant with nothing removable
  bool redundant = false;          // every one it covers is covered by another product too
  std::optional<std::size_t> duplicate_of;  // the first earlier product with the same masks
  bool essential = false;                   // a prime that alone covers some one among all primes
};

// The products of a cover, kept column by column in a few bytes each: a file may hold hundreds
// of millions of them (every character is one when there are no variables), most of which no
// report shows one by one, and a record of every field for each would cost many times the
// checker's 4 bytes per product. A product_report is put together when one is asked for, by
// index or by walking the list; the parts that lists and counts need (masks, line, faults) are
// at hand without it. Its covered zeros, removable literals and expansion are worked out then,
// from the function's tables, and a copy finds the first product with its masks in a table of
// the masks that have copies.
class product_list {
 public:
  // What a product's record says in one byte.
  enum flag : std::uint8_t {
    implicant_flag = 1,
    prime_flag = 2,
    redundant_flag = 4,
    essential_flag = 8,
    duplicate_flag = 16,
  };

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = product_report;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = product_report;

    const_iterator(const product_list* list, std::size_t index) : list_(list), index_(index) {}
    product_report operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    const product_list* list_;
    std::size_t index_;
  };

  std::size_t size() const { return pos_.size(); }
  bool empty() const { return pos_.empty(); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  product_report operator[](std::size_t i) const;

  std::uint16_t pos(std::size_t i) const { return pos_[i]; }
  std::uint16_t abs(std::size_t i) const { return abs_[i]; }
  std::uint64_t line(std::size_t i) const;
  bool has(std::size_t i, flag f) const { return (flags_[i] & f) != 0; }
  // The products with every flag of `with` and none of `without`, counted on the flags alone.
  std::size_t count(std::uint8_t with, std::uint8_t without = 0) const {
    return static_cast<std::size_t>(
        std::count_if(flags_.begin(), flags_.end(),
                      [&](std::uint8_t f) { return (f & with) == with && (f & without) == 0; }));
  }
  // Both masks of every product in order, as the checker's marking takes them.
  const std::uint16_t* pos_data() const { return pos_.data(); }
  const std::uint16_t* abs_data() const { return abs_.data(); }
  // The zeros that product i covers from minterm `from` up to, not including, `to`, in
  // increasing order, appended to `out`.
  void covered_zeros(std::size_t i, std::uint32_t from, std::uint32_t to,
                     std::vector<std::uint32_t>& out) const;
  // For each minterm, how many products that are no implicants cover it (at a zero: every
  // product that covers it). Counted on the lattice of cubes: a few additions per product, and
  // 15 MB of counters at 16 variables while it runs.
  std::vector<std::size_t> zero_coverer_counts() const;

  // Filling the list in, for the analysis. Products come in file order with their masks and
  // lines (never decreasing); the rest is set afterwards per index.
  void set_variables(unsigned n) { variables_ = n; }
  void reserve(std::size_t count);
  void add(std::uint16_t pos, std::uint16_t abs, std::uint64_t line);
  void set_flags(std::size_t i, std::uint8_t flags) { flags_[i] = flags; }  // duplicate_flag aside
  // The function's tables that the covered zeros, the removable literals and the expansion of a
  // product that is not prime are worked out from.
  struct zero_tables;
  void set_zero_tables(std::shared_ptr<const zero_tables> t) { zero_tables_ = std::move(t); }
  // The copies: each marked (after set_flags), and for each cube that has copies (by its index
  // among all 3^n cubes, increasing) its first product.
  void mark_copy(std::size_t i) { flags_[i] |= duplicate_flag; }
  void set_copy_firsts(std::vector<std::pair<std::uint32_t, std::size_t>> firsts) {
    copy_firsts_ = std::move(firsts);
  }

 private:
  // A line is kept as its step from the line before in one byte; every 16th product, and one
  // whose step does not fit, keeps its whole line aside.
  static constexpr std::size_t lines_per_mark = 16;
  static constexpr std::uint8_t far_step = 255;

  unsigned variables_ = 0;
  std::vector<std::uint16_t> pos_, abs_;
  std::vector<std::uint8_t> flags_;
  std::shared_ptr<const zero_tables> zero_tables_;
  // Kept once some product i does not start on line i + 1 (until then, none are).
  bool lines_kept_ = false;
  std::vector<std::uint8_t> line_steps_;
  std::vector<std::uint64_t> line_marks_;                         // product 16k's line
  std::vector<std::pair<std::size_t, std::uint64_t>> far_lines_;  // (product, line)
  std::uint64_t last_line_ = 0;
  std::vector<std::pair<std::uint32_t, std::size_t>> copy_firsts_;
};

inline void product_list::reserve(std::size_t count) {
  pos_.reserve(count);
  abs_.reserve(count);
  flags_.reserve(count);
}

inline void product_list::add(std::uint16_t pos, std::uint16_t abs, std::uint64_t line) {
  const std::size_t i = size();
  if (!lines_kept_ && line != i + 1) {
    lines_kept_ = true;
    line_steps_.reserve(pos_.capacity());
    line_marks_.reserve(pos_.capacity() / lines_per_mark + 1);
    for (std::size_t j = 0; j < i; ++j) {
      line_steps_.push_back(j == 0 ? 0 : 1);
      if (j % lines_per_mark == 0) line_marks_.push_back(j + 1);
    }
    last_line_ = i;
  }
  if (lines_kept_) {
    if (i % lines_per_mark == 0) line_marks_.push_back(line);
    if (i % lines_per_mark != 0 && (line < last_line_ || line - last_line_ >= far_step)) {
      far_lines_.emplace_back(i, line);
      line_steps_.push_back(far_step);
    } else {
      line_steps_.push_back(static_cast<std::uint8_t>(line - last_line_));
    }
    last_line_ = line;
  }
  pos_.push_back(pos);
  abs_.push_back(abs);
  flags_.push_back(0);
}

inline std::uint64_t product_list::line(std::size_t i) const {
  if (!lines_kept_) return i + 1;
  std::size_t j = i - i % lines_per_mark;
  std::uint64_t line = line_marks_[j / lines_per_mark];
  while (j++ < i) {
    if (line_steps_[j] != far_step) {
      line += line_steps_[j];
      continue;
    }
    line = std::lower_bound(far_lines_.begin(), far_lines_.end(),
                            std::pair<std::size_t, std::uint64_t>{j, 0})
               ->second;
  }
  return line;
}
