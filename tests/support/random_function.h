#pragma once

#include <cstddef>
#include <random>

#include "cube.h"

// A random function of n variables, shared by the minimum's tests and its benchmark: each
// minterm in turn is a one with probability one_percent, else a don't-care with dc_percent,
// else a zero (one draw of `random` per minterm, so a seed always gives the same function).
inline boolean_function random_function(unsigned n, std::mt19937& random, unsigned one_percent,
                                        unsigned dc_percent) {
  boolean_function f;
  f.variables = n;
  f.one.assign(std::size_t{1} << n, 0);
  f.dont_care.assign(std::size_t{1} << n, 0);
  for (std::size_t m = 0; m < f.one.size(); ++m) {
    const unsigned roll = static_cast<unsigned>(random() % 100);
    if (roll < one_percent) {
      f.one[m] = 1;
    } else if (roll < one_percent + dc_percent) {
      f.dont_care[m] = 1;
    }
  }
  return f;
}
