#pragma once

#include <cstdint>
#include <string>

// Appends `value` in decimal, as a stream writes it by default (no width, fill, sign or
// separators), without the cost of a stream call per number.
inline void append_decimal(std::string& out, std::uint64_t value) {
  char digits[20];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(first, digits + sizeof digits);
}
