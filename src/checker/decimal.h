#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byte_order.h"
#include "cube.h"

// Decimal output as a stream writes it by default (no width, fill, sign or separators), without
// a stream call per number: a full report writes a quarter of a million numbers.

constexpr std::size_t max_decimal_digits = 20;  // of a 64-bit value

namespace decimal_detail {
// "00" "01" ... "99": two digits per division.
struct digit_pairs {
  char of[200] = {};
  constexpr digit_pairs() {
    for (int i = 0; i < 100; ++i) {
      of[2 * i] = static_cast<char>('0' + i / 10);
      of[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr digit_pairs pairs;

// Writes the digits of `value` so that they end just before `end`.
template <class Unsigned>
void write_digits_before(char* end, Unsigned value) {
  for (; value >= 100; value /= 100) {
    const char* pair = pairs.of + 2 * (value % 100);
    *--end = pair[1];
    *--end = pair[0];
  }
  if (value >= 10) {
    *--end = pairs.of[2 * value + 1];
    *--end = pairs.of[2 * value];
  } else {
    *--end = static_cast<char>('0' + value);
  }
}
}  // namespace decimal_detail

// Writes `value` at `out` and returns the end of the digits.
inline char* write_decimal(char* out, std::uint64_t value) {
  std::size_t size = 1;
  std::uint64_t rest = value;
  for (; rest >= 10000; rest /= 10000) size += 4;
  size += static_cast<std::size_t>(rest >= 10) + static_cast<std::size_t>(rest >= 100) +
          static_cast<std::size_t>(rest >= 1000);
  if (value <= UINT32_MAX) {  // masks and table numbers: 32-bit division is cheaper
    decimal_detail::write_digits_before(out + size, static_cast<std::uint32_t>(value));
  } else {
    decimal_detail::write_digits_before(out + size, value);
  }
  return out + size;
}

namespace decimal_detail {
// pair_codes[x]: the two digits of x (0 to 99), the first in the low byte.
struct digit_pair_codes {
  std::uint16_t of[100] = {};
  constexpr digit_pair_codes() {
    for (unsigned i = 0; i < 100; ++i)
      of[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  }
};
inline constexpr digit_pair_codes pair_codes;
}  // namespace decimal_detail

// Writes a value below 100,000 (a 16-bit mask, say) at `out` and returns the end of its digits.
// Writes 8 bytes whatever the length, which the caller's buffer must allow for. The digits are
// gathered in a register, first digit in the low byte, and stored at once: no loop, no branch,
// no byte stores read back.
inline char* write_small_decimal(char* out, std::uint32_t value) {
  using decimal_detail::pair_codes;
  // value * ceil(2^32 / 10^4) holds value / 10^4 above bit 32 and the rest as a binary fraction,
  // whose next digit pairs come out by multiplying by 100 (exact for every value below 100,000).
  std::uint64_t y = std::uint64_t{value} * 429497u;
  const auto first = static_cast<std::uint32_t>(y >> 32);
  y = (y & 0xFFFFFFFFu) * 100;
  const auto middle = static_cast<std::uint32_t>(y >> 32);
  y = (y & 0xFFFFFFFFu) * 100;
  const auto last = static_cast<std::uint32_t>(y >> 32);
  const std::uint64_t digits = ('0' + first) | std::uint64_t{pair_codes.of[middle]} << 8 |
                               std::uint64_t{pair_codes.of[last]} << 24;
  // Leading zeros: the zero digit values below the first other one (the last digit always shows).
  const std::uint64_t values = (digits ^ 0x3030303030u) | std::uint64_t{1} << 32;
  const unsigned zeros = lowest_bit(values) / 8;
  const unsigned size = 5 - zeros;
  const std::uint64_t shown = digits >> (8 * zeros);
  if constexpr (little_endian) {
    std::memcpy(out, &shown, 8);  // one store
  } else {
    for (unsigned k = 0; k < 8; ++k) out[k] = static_cast<char>(shown >> (8 * k) & 0xFF);
  }
  return out + size;
}

// A number that counts up from 0 and keeps its decimal digits, so that writing the numbers of
// consecutive lines costs a copy rather than a conversion.
class decimal_counter {
 public:
  // Writes the current value at `out` and returns the end of the digits. May write up to
  // `overshoot` bytes past the end, which the caller's buffer must allow for.
  static constexpr std::size_t overshoot = 8;
  char* write(char* out) const {
    const char* first = digits_ + max_decimal_digits - size_;
    if (size_ <= overshoot) {
      std::memcpy(out, first, overshoot);  // one fixed-size copy
    } else {
      std::memcpy(out, first, size_);
    }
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
  // Right-aligned digits, then padding so that a fixed-size copy never reads past the array.
  char digits_[max_decimal_digits + overshoot] = {0, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, '0', 0, 0, 0, 0, 0, 0, 0, 0};
  std::size_t size_ = 1;
};
