#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minimum.h"
#include "verdict.h"

// Everything the report says about one submission folder: the checker's verdict, the function,
// every product of the cover with its faults, the failing minterms, the cover's cost against
// the minimum, and what is off in the files' form. Output formats read it; nothing here prints.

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

// The products of a cover, kept column by column in a few bytes each: a full 16-variable file
// has 65,535 of them, most of which no report shows one by one, and a record of every field for
// each would cost more to fill in (and to fault in, page by page) than the analysis itself. A
// product_report is put together when one is asked for, by index or by walking the list; the
// parts that lists and counts need (masks, line, faults) are at hand without it.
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
  std::uint64_t line(std::size_t i) const { return lines_kept_ ? lines_[i] : i + 1; }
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

  // Filling the list in, for the analysis. Products come in file order with their masks and
  // lines; the rest is set afterwards per index.
  void set_variables(unsigned n) { variables_ = n; }
  void reserve(std::size_t count);
  void add(std::uint16_t pos, std::uint16_t abs, std::uint64_t line);
  void set_flags(std::size_t i, std::uint8_t flags) { flags_[i] = flags; }  // duplicate_flag aside
  // What works out the removable literals and the expansion of a product that is not prime,
  // when its record is put together (defined with the analysis).
  struct expansions;
  void set_expansions(std::shared_ptr<const expansions> e) { expansions_ = std::move(e); }
  // Covered zeros, given product by product in increasing index.
  void add_covered_zeros(std::size_t i, const std::vector<std::uint32_t>& zeros);
  // (product, the first earlier product with the same masks), in any order; after set_flags.
  void set_duplicates(std::vector<std::pair<std::size_t, std::size_t>> duplicates);

 private:
  unsigned variables_ = 0;
  std::vector<std::uint16_t> pos_, abs_;
  std::vector<std::uint8_t> flags_;
  std::shared_ptr<const expansions> expansions_;
  // Kept once some product i does not start on line i + 1 (until then, none are).
  bool lines_kept_ = false;
  std::vector<std::uint64_t> lines_;
  std::vector<std::pair<std::size_t, std::size_t>> duplicates_;  // by product index
  // The products that cover zeros, in index order; those of zero_products_[k] are
  // zeros_[zero_starts_[k]] up to zeros_[zero_starts_[k + 1]].
  std::vector<std::size_t> zero_products_;
  std::vector<std::size_t> zero_starts_{0};
  std::vector<std::uint32_t> zeros_;
};

struct covered_zero {
  std::uint32_t minterm = 0;
  std::vector<std::size_t> products;
};

// The minimum search's result (its cover as masks, sorted), with the time it took.
struct minimum_report : minimum_result {
  double seconds = 0;
};

// Whether a file was there to read: a grade says first that a file is missing or empty.
enum class file_state : std::uint8_t { given, empty, missing };

struct folder_report {
  std::string folder;
  // A folder that does not exist or cannot be read: nothing else is filled in.
  std::optional<std::string> folder_error;

  std::string cover_file = "output.txt";       // where the products' line numbers point
  file_state cover_state = file_state::given;  // missing: neither output.txt nor output.pla
  std::string function_file = "input.txt";
  file_state function_state = file_state::given;
  std::uint64_t variables = 0;  // as measured, even beyond the limit
  verdict result;
  std::vector<std::uint32_t> ones;               // table entries listed as a one
  std::vector<std::uint32_t> dont_cares;         // listed as a don't-care and not as a one
  std::vector<std::uint32_t> ones_beyond_table;  // distinct numbers >= 2^n listed as ones
  std::uint32_t zeros = 0;                       // table entries listed as neither
  product_list products;
  std::size_t literals = 0;
  std::vector<covered_zero> covered_zeros;
  std::vector<std::uint32_t> uncovered_ones;
  std::optional<minimum_report> minimum;
  std::vector<std::string> warnings;
};

inline void product_list::reserve(std::size_t count) {
  pos_.reserve(count);
  abs_.reserve(count);
  flags_.reserve(count);
}

inline void product_list::add(std::uint16_t pos, std::uint16_t abs, std::uint64_t line) {
  if (!lines_kept_ && line != size() + 1) {
    lines_kept_ = true;
    lines_.reserve(pos_.capacity());
    for (std::size_t i = 0; i < size(); ++i) lines_.push_back(i + 1);
  }
  if (lines_kept_) lines_.push_back(line);
  pos_.push_back(pos);
  abs_.push_back(abs);
  flags_.push_back(0);
}

inline void product_list::add_covered_zeros(std::size_t i,
                                            const std::vector<std::uint32_t>& zeros) {
  zero_products_.push_back(i);
  zeros_.insert(zeros_.end(), zeros.begin(), zeros.end());
  zero_starts_.push_back(zeros_.size());
}

inline void product_list::set_duplicates(
    std::vector<std::pair<std::size_t, std::size_t>> duplicates) {
  std::sort(duplicates.begin(), duplicates.end());
  for (const auto& d : duplicates) flags_[d.first] |= duplicate_flag;
  duplicates_ = std::move(duplicates);
}
