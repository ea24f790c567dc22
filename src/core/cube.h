// Product terms (cubes) over at most 16 variables and a Boolean function given in full: the
// shared vocabulary of the checker, the minimum search, the PLA files and the Karnaugh maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// A product term over n <= 16 variables, encoded like the checker's implicant masks:
// bit k of `abs` set: variable k absent; else bit k of `pos` set: variable plain; else
// complemented. Bit n-1 is the first (leftmost) variable, bit 0 the last. Bits >= n are 0 in
// both. The cube covers minterm m iff (m & ~abs) == pos (16-bit).
struct cube {
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
};

inline bool operator==(const cube& a, const cube& b) { return a.pos == b.pos && a.abs == b.abs; }
inline bool operator!=(const cube& a, const cube& b) { return !(a == b); }
// Orders by mask (abs, then pos): a fixed order for sorted output.
inline bool operator<(const cube& a, const cube& b) {
  return a.abs != b.abs ? a.abs < b.abs : a.pos < b.pos;
}

// The covering rule, on 16-bit values: the product with masks pos and abs covers the minterm.
inline bool covers(std::uint16_t pos, std::uint16_t abs, std::uint32_t minterm) {
  return static_cast<std::uint16_t>(minterm & ~std::uint32_t{abs}) == pos;
}
inline bool covers(const cube& c, std::uint32_t minterm) { return covers(c.pos, c.abs, minterm); }

// Calls visit(m) for every m = fixed | f, f running over the subsets of `free_bits` from all of
// them down to none: the minterms of a cube (fixed = pos, free_bits = abs, which share no bit),
// or of the part of a cube above or below some variable. A visit that returns bool stops the walk
// by returning false; the walk returns false then, true when it went through.
template <class Visit>
bool for_each_minterm(std::uint32_t fixed, std::uint32_t free_bits, Visit&& visit) {
  for (std::uint32_t free = free_bits;; free = (free - 1) & free_bits) {
    if constexpr (std::is_void_v<decltype(visit(fixed | free))>) {
      visit(fixed | free);
    } else if (!visit(fixed | free)) {
      return false;
    }
    if (free == 0) return true;
  }
}

// The number of set bits of a 64-bit word.
inline unsigned bit_count_64(std::uint64_t bits) {
#ifdef __GNUC__
  return static_cast<unsigned>(__builtin_popcountll(bits));
#else
  unsigned count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
#endif
}

// The number of set bits.
inline unsigned bit_count(std::uint32_t bits) { return bit_count_64(bits); }

// The index of the lowest set bit of a word that has one.
inline unsigned lowest_bit(std::uint64_t bits) {
#ifdef __GNUC__
  return static_cast<unsigned>(__builtin_ctzll(bits));
#else
  unsigned k = 0;
  while (!((bits >> k) & 1)) ++k;
  return k;
#endif
}

// Literals of a cube over n variables: n minus the absent ones.
inline std::size_t literals(const cube& c, unsigned variables) {
  return variables - bit_count(c.abs);
}

// The letter of variable k, counted from the first (leftmost) variable: a, b, c, ... The first
// variable is bit n - 1 of the masks.
inline char variable_letter(unsigned k) { return static_cast<char>('a' + k); }

// The function in full: flags per minterm 0..2^n-1 (2^n entries each, values 0/1).
// A minterm flagged both one and don't-care is a one.
struct boolean_function {
  unsigned variables = 0;
  std::vector<std::uint8_t> one;
  std::vector<std::uint8_t> dont_care;
};
