// A minterm written as its variables' values: '1' or '0' per variable, the first variable first.
#pragma once

#include <cstdint>
#include <string>

// The text of a minterm whose variable k (counted from the first) is one when is_one(k).
template <class IsOne>
std::string zero_one_text(unsigned variables, IsOne&& is_one) {
  std::string out(variables, '0');
  for (unsigned k = 0; k < variables; ++k) {
    if (is_one(k)) out[k] = '1';
  }
  return out;
}

// The text of minterm number `minterm` over `variables` variables: the first variable is its
// highest bit.
inline std::string minterm_text(std::uint32_t minterm, unsigned variables) {
  return zero_one_text(variables,
                       [&](unsigned k) { return ((minterm >> (variables - 1 - k)) & 1u) != 0; });
}
