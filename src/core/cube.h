// Product terms (cubes) over at most 16 variables and a Boolean function given in full: the
// shared vocabulary of the minimum search, the PLA files and the Karnaugh maps.
#pragma once

#include <cstddef>
#include <cstdint>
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

inline bool covers(const cube& c, std::uint32_t minterm) {
  return (minterm & ~std::uint32_t{c.abs} & 0xFFFFu) == c.pos;
}

// Literals of a cube over n variables: n minus the absent ones.
inline std::size_t literals(const cube& c, unsigned variables) {
  std::size_t absent = 0;
  for (std::uint32_t a = c.abs; a != 0; a &= a - 1) ++absent;
  return variables - absent;
}

// The function in full: flags per minterm 0..2^n-1 (2^n entries each, values 0/1).
// A minterm flagged both one and don't-care is a one.
struct boolean_function {
  unsigned variables = 0;
  std::vector<std::uint8_t> one;
  std::vector<std::uint8_t> dont_care;
};
