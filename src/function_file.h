#pragma once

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

// One decoded line. `text` is the line after the marker, without its line feed; it is filled
// only when the reader is asked to keep text, and is valid only during the call that receives it.
struct minterm_line {
  std::uint16_t number = 0;
  bool dont_care = false;
  bool ended_by_line_feed = true;
  std::string_view text;
};

namespace function_file_detail {

// What one character adds after the number so far is multiplied by 10. Modulo 2^32, like the
// number itself until it is reduced modulo 2^16 (which 2^32 is a multiple of).
inline std::uint32_t digit_value(int code) {
  return static_cast<std::uint32_t>(code >= 128 ? code - 256 : code) - 48;
}
inline std::uint32_t digit_value(char c) { return digit_value(static_cast<unsigned char>(c)); }

}  // namespace function_file_detail

// Decodes every line of a function file, in file order, and hands each to
// `on_line(const minterm_line&)`. With `keep_text`, each line's text comes along (a line that
// crosses the reader's chunks is then gathered in memory).
template <bool keep_text = false, class OnLine>
void read_function_file(text_reader file, OnLine&& on_line) {
  using function_file_detail::digit_value;
  std::string gathered;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    minterm_line line;
    line.dont_care = ready[0] == 'x';
    std::uint32_t number = 0;
    if (const void* line_feed = std::memchr(ready.data(), '\n', ready.size())) {
      // The whole line is in the buffer: fold it there.
      const auto* end = static_cast<const char*>(line_feed);
      const char* c = ready.data() + line.dont_care;
      if constexpr (keep_text) line.text = std::string_view(c, static_cast<std::size_t>(end - c));
      // Four characters at a time: their part does not wait for the number so far, which
      // speeds up long lines of junk.
      for (; end - c >= 4; c += 4) {
        number = number * 10000 +
                 ((digit_value(c[0]) * 10 + digit_value(c[1])) * 10 + digit_value(c[2])) * 10 +
                 digit_value(c[3]);
      }
      for (; c != end; ++c) number = number * 10 + digit_value(*c);
      line.number = static_cast<std::uint16_t>(number & 0xFFFFu);
      on_line(line);
      file.skip(static_cast<std::size_t>(end - ready.data()) + 1);
    } else {  // the line crosses a chunk boundary or the end of the file
      if (line.dont_care) file.get();
      if constexpr (keep_text) gathered.clear();
      int c = file.get();
      for (; c != '\n' && c != text_reader::end_of_file; c = file.get()) {
        number = number * 10 + digit_value(c);
        if constexpr (keep_text) gathered += static_cast<char>(c);
      }
      line.number = static_cast<std::uint16_t>(number & 0xFFFFu);
      line.ended_by_line_feed = c == '\n';
      if constexpr (keep_text) line.text = gathered;
      on_line(line);
    }
  }
}
