#pragma once

#include <cstddef>
#include <cstdint>

// Decimal output as a stream writes it by default (no width, fill, sign or separators), without
// a stream call per number: a full report writes a quarter of a million numbers.

constexpr std::size_t max_decimal_digits = 20;  // of a 64-bit value

// Writes `value` at `out` and returns the end of the digits.
inline char* write_decimal(char* out, std::uint64_t value) {
  std::size_t size = 1;
  for (std::uint64_t rest = value / 10; rest != 0; rest /= 10) ++size;
  char* end = out + size;
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return out + size;
}

// A number that counts up from 0 and keeps its decimal digits, so that writing the numbers of
// consecutive lines costs a copy rather than a conversion.
class decimal_counter {
 public:
  // Writes the current value at `out` and returns the end of the digits.
  char* write(char* out) const {
    const char* first = digits_ + max_decimal_digits - size_;
    for (std::size_t k = 0; k < size_; ++k) out[k] = first[k];  // a few bytes: no memcpy call
    return out + size_;
  }

  void increment() {
    for (std::size_t at = max_decimal_digits - 1;; --at) {
      if (at < max_decimal_digits - size_) {  // a new leading digit
        digits_[at] = '1';
        ++size_;
        return;
      }
      if (digits_[at] != '9') {
        ++digits_[at];
        return;
      }
      digits_[at] = '0';
    }
  }

 private:
  char digits_[max_decimal_digits] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0'};
  std::size_t size_ = 1;
};
