#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cube.h"

// A product as people write it: a, b, c, ... for the first, second, third variable, an
// apostrophe after a complemented one, in variable order ("a'bd"); "1" without literals.
inline std::string product_text(std::uint16_t pos, std::uint16_t abs, unsigned variables) {
  std::string text;
  for (unsigned k = 0; k < variables; ++k) {
    const unsigned bit = variables - 1 - k;
    if ((abs >> bit) & 1) continue;
    text += variable_letter(k);
    if (!((pos >> bit) & 1)) text += '\'';
  }
  return text.empty() ? "1" : text;
}

// The same in running text, where a bare "1" would read as a number: "the constant 1".
inline std::string product_words(std::uint16_t pos, std::uint16_t abs, unsigned variables) {
  const std::string text = product_text(pos, abs, variables);
  return text == "1" ? "the constant 1" : text;
}

// One literal: the letter of the variable at `bit` (bit n-1 is a), with its apostrophe.
inline std::string literal_text(unsigned bit, bool plain, unsigned variables) {
  std::string text(1, variable_letter(variables - 1 - bit));
  if (!plain) text += '\'';
  return text;
}

// The texts of the literals whose bits are set in `literals`, in variable order.
inline std::vector<std::string> literal_texts(std::uint16_t literals, std::uint16_t pos,
                                              unsigned variables) {
  std::vector<std::string> texts;
  for (unsigned bit = variables; bit-- > 0;) {
    if ((literals >> bit) & 1) texts.push_back(literal_text(bit, (pos >> bit) & 1, variables));
  }
  return texts;
}
