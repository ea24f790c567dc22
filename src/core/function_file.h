#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text_reader.h"

// The function file ("input.txt"): one minterm number per line in decimal, a leading 'x'
// marking a don't-care, every other line a one. Only the line feed ends a number: every other
// character c updates it to (number * 10 + code(c) - 48) modulo 65,536, a code from 128 up
// counting as code - 256, so digits read as decimal and anything else is folded in by the same
// rule. An empty number is 0; a number that the end of the file cuts off still counts.

// What a warning needs of a line's text (after the marker, without its line feed), in memory
// of its own size whatever the line's length: its first bytes, its length, whether it is all
// digits, and the digits after its leading zeros.
struct line_text {
  static constexpr std::size_t kept = 80;  // bytes of a line kept to be quoted

  std::string head;         // the first `kept` bytes
  std::string significant;  // of an all-digit line: the first `kept` bytes after its leading zeros
  std::uint64_t length = 0;
  std::uint64_t leading_zeros = 0;  // of an all-digit line, the zeros before its other digits
  bool digits_only = true;

  void clear() {
    head.clear();
    significant.clear();
    length = leading_zeros = 0;
    digits_only = true;
  }
  // The next piece of the line.
  void add(std::string_view piece) {
    length += piece.size();
    head.append(piece.substr(0, kept - std::min(kept, head.size())));
    if (!digits_only) return;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const char c = piece[i];
      if (c < '0' || c > '9') {
        digits_only = false;
        return;
      }
      if (c == '0' && significant.empty()) {
        ++leading_zeros;
      } else if (significant.size() < kept) {
        significant += c;
      }
    }
  }
  // An all-zero line keeps its last zero as its number.
  std::uint64_t zeros_before_number() const {
    return significant.empty() && leading_zeros > 0 ? leading_zeros - 1 : leading_zeros;
  }
  std::string_view number_digits() const {
    return significant.empty() ? std::string_view("0") : std::string_view(significant);
  }
};

// One decoded line. `text` is filled only when the reader is asked to keep text, and is valid
// only during the call that receives it.
struct minterm_line {
  std::uint16_t number = 0;
  bool dont_care = false;
  bool ended_by_line_feed = true;
  const line_text* text = nullptr;
};

namespace function_file_detail {

// What one character adds after the number so far is multiplied by 10. Modulo 2^32, like the
// number itself until it is reduced modulo 2^16 (which 2^32 is a multiple of).
inline std::uint32_t digit_value(int code) {
  // code - 256 from 128 up, without a branch per character
  return static_cast<std::uint32_t>(code) - ((static_cast<std::uint32_t>(code) & 128u) << 1) - 48;
}
// A byte as a signed char is its code, less 256 from 128 up: one sign-extending load. (The
// conversion is modular on every compiler this project is built with, and by rule since C++20.)
inline std::uint32_t digit_value(char c) {
  return static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(c))) - 48;
}

// A character followed by k more adds its value times 10^k, and 10^16 = 2^16 * 5^16: modulo
// 2^16, only the last 16 characters of a line count, so a long line is folded from there.
constexpr std::size_t counted_tail = 16;

// Folds `count` characters into `number`.
inline std::uint32_t fold(std::uint32_t number, const char* c, std::size_t count) {
  if (count >= counted_tail) {
    number = 0;  // every earlier character's share is a multiple of 2^16
    c += count - counted_tail;
    count = counted_tail;
  }
  for (const char* end = c + count; c != end; ++c) number = number * 10 + digit_value(*c);
  return number;
}

}  // namespace function_file_detail

// Decodes every line of a function file, in file order, and hands each to
// `on_line(const minterm_line&)`. With `keep_text`, what a warning needs of each line's text
// comes along.
template <bool keep_text = false, class OnLine>
void read_function_file(text_reader file, OnLine&& on_line) {
  using function_file_detail::counted_tail;
  using function_file_detail::digit_value;
  using function_file_detail::fold;
  line_text gathered;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    // The lines that end in the buffer are folded where they lie.
    const char* next = ready.data();
    const char* const stop = next + ready.size();
    while (next != stop) {
      minterm_line line;
      line.dont_care = *next == 'x';
      const char* const first = next + line.dont_care;
      // Most lines are short: fold while looking for the line feed, a character at a time.
      const char* c = first;
      const char* const short_end =
          static_cast<std::size_t>(stop - c) > counted_tail ? c + counted_tail : stop;
      std::uint32_t number = 0;
      for (; c != short_end && *c != '\n'; ++c) number = number * 10 + digit_value(*c);
      if (c == short_end) {  // a long line: find its end, then fold only its tail
        const void* line_feed =
            c != stop ? std::memchr(c, '\n', static_cast<std::size_t>(stop - c)) : nullptr;
        if (!line_feed) break;  // it goes on past the buffer
        c = static_cast<const char*>(line_feed);
        number = fold(0, first, static_cast<std::size_t>(c - first));
      }
      line.number = static_cast<std::uint16_t>(number & 0xFFFFu);
      if constexpr (keep_text) {
        gathered.clear();
        gathered.add(std::string_view(first, static_cast<std::size_t>(c - first)));
        line.text = &gathered;
      }
      on_line(line);
      next = c + 1;
    }
    file.skip(static_cast<std::size_t>(next - ready.data()));
    if (next == stop) continue;

    // A line that crosses a chunk boundary or the end of the file: folded a piece at a time.
    minterm_line line;
    line.dont_care = file.peek() == 'x';
    if (line.dont_care) file.skip(1);
    if constexpr (keep_text) gathered.clear();
    std::uint32_t number = 0;
    line.ended_by_line_feed = false;
    for (std::string_view piece = file.buffered(); !piece.empty(); piece = file.buffered()) {
      const void* line_feed = std::memchr(piece.data(), '\n', piece.size());
      const std::size_t size =
          line_feed ? static_cast<std::size_t>(static_cast<const char*>(line_feed) - piece.data())
                    : piece.size();
      number = fold(number, piece.data(), size);
      if constexpr (keep_text) gathered.add(std::string_view(piece.data(), size));
      file.skip(size + (line_feed != nullptr));
      if (line_feed) {
        line.ended_by_line_feed = true;
        break;
      }
    }
    line.number = static_cast<std::uint16_t>(number & 0xFFFFu);
    if constexpr (keep_text) line.text = &gathered;
    on_line(line);
  }
}
