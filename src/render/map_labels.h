#pragma once

#include <cstdint>
#include <string>

#include "cube.h"

// Labels of Karnaugh maps, shared by the terminal's map and the page's SVG map.

// The i-th value of the Gray code: neighbouring rows and columns differ in one variable.
inline std::uint32_t gray(std::uint32_t i) { return i ^ (i >> 1); }

// The letters of `count` variables from variable `first` on (a is the first variable).
inline std::string letters(unsigned first, unsigned count) {
  std::string out;
  for (unsigned k = 0; k < count; ++k) out += variable_letter(first + k);
  return out;
}
