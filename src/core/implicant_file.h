#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "byte_order.h"
#include "measurement.h"
#include "text_reader.h"

// The implicant file ("output.txt"): one product per line, three characters per variable, the
// first variable (bit n-1 of a minterm number) leftmost, then one line-end character. In each
// group the first character is ignored; the second is a lower-case letter (the variable occurs),
// a blank (it is absent) or anything else (read as complemented); after a letter an apostrophe
// complements it. Example with n = 4: " a  b'    d'" gives pos = 0b1000 and abs = 0b0010, the
// product a.b'.d' with c absent, which covers minterms 8 and 10.
//
// Records are taken by position, 3n + 1 characters each, without looking for line feeds, so a
// short line shifts every later record. A record starts wherever at least one character is
// left, so records past the last line feed count too; missing characters read as the end of the
// file, which is neither a letter, nor a blank, nor an apostrophe.

// True exactly for the lower-case letters a to z; false for every other byte and for the end.
constexpr bool is_lletter(int c) { return c >= 'a' && c <= 'z'; }

// One decoded record: pos has a bit set where the variable is plain, abs where it is absent; a
// complemented variable is clear in both. `text` is the record as read (3n + 1 characters, fewer
// when the file ends inside it); it is valid only during the call that receives it.
struct implicant_record {
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
  std::string_view text;
};

namespace implicant_file_detail {

// The index of a group's two characters (variable character v, then its complement mark) as a
// two-byte load of them gives it.
constexpr unsigned group_key(unsigned v, unsigned mark) {
  return little_endian ? mark << 8 | v : v << 8 | mark;
}

// What one variable group contributes, indexed by both of its characters at once, so that a
// group costs one two-byte load and one lookup: bit 0 set for an uncomplemented variable (a
// letter without apostrophe), bit 16 set for an absent one (a blank); anything else is read as
// complemented. Bit 16 keeps the absent bits apart while a record's groups are shifted in. Of
// the 256 KiB only a few lines are ever read: those of a blank or apostrophe mark share a page.
struct group_contributions {
  std::uint32_t of[1 << 16] = {};
  constexpr group_contributions() {
    for (unsigned mark = 0; mark < 256; ++mark) {
      for (unsigned v = 0; v < 256; ++v) {
        const bool plain = is_lletter(static_cast<int>(v)) && mark != '\'';
        of[group_key(v, mark)] = (plain ? 1u : 0u) | (v == ' ' ? 1u << 16 : 0u);
      }
    }
  }
};
inline constexpr group_contributions contributions;

// Groups first to first + count - 1 of a record, the first in the highest bit.
template <unsigned first, unsigned count>
std::uint32_t decode_run(const char* record) {
  std::uint32_t bits = 0;  // pos in bits 0-15, abs in bits 16-31
  for (unsigned k = first; k < first + count; ++k) {
    std::uint16_t key;
    std::memcpy(&key, record + 3 * k + 1, 2);  // both characters in one load
    bits = bits << 1 | contributions.of[key];
  }
  return bits;
}

// Decodes the first 3N characters of a record (its line end is not looked at) into pos in bits
// 0-15 and abs in bits 16-31. N is a template argument so that the loop over the groups unrolls:
// a full 16-variable file has a million groups. The two halves are decoded apart, so that their
// shift chains run side by side.
template <unsigned N>
std::uint32_t decode_groups(const char* record) {
  constexpr unsigned left = N / 2;
  return decode_run<0, left>(record) << (N - left) | decode_run<left, N - left>(record);
}

using groups_decoder = std::uint32_t (*)(const char*);

template <unsigned... N>
constexpr std::array<groups_decoder, sizeof...(N)> make_decoders(
    std::integer_sequence<unsigned, N...>) {
  return {&decode_groups<N>...};
}

// decoders[n] decodes the groups of a record of n variables.
inline constexpr auto decoders =
    make_decoders(std::make_integer_sequence<unsigned, max_variables + 1>());

}  // namespace implicant_file_detail

// Decodes every record of an implicant file of `variables` variables (at most max_variables),
// in file order, and hands each to `on_record(const implicant_record&)`. Returns the number of
// line feeds in the whole file, counted in the same pass: each chunk of the reader is counted
// when the reader hands it over, so the file is read once for both.
template <class OnRecord>
std::uint64_t read_implicant_file(text_reader file, unsigned variables, OnRecord&& on_record) {
  using namespace implicant_file_detail;
  const std::size_t record_size = 3 * std::size_t{variables} + 1;
  const groups_decoder decode = decoders[variables];
  char record[3 * max_variables + 1];
  const auto deliver = [&](std::uint32_t bits, std::string_view text) {
    on_record(implicant_record{static_cast<std::uint16_t>(bits & 0xFFFFu),
                               static_cast<std::uint16_t>(bits >> 16), text});
  };
  // The reader hands over a new chunk only once all of the previous one is taken: `ready` is
  // the untaken rest of the current chunk, taken (skipped) only when it is used up.
  std::uint64_t line_feeds = 0;
  std::string_view ready;
  const auto next_chunk = [&] {
    ready = file.buffered();
    line_feeds += count_line_feeds(ready);
  };
  for (next_chunk(); !ready.empty();) {
    // The records that lie whole in the chunk are decoded where they lie.
    const char* next = ready.data();
    const char* const stop = next + ready.size();
    for (; static_cast<std::size_t>(stop - next) >= record_size; next += record_size) {
      deliver(decode(next), std::string_view(next, record_size));
    }
    const auto rest = static_cast<std::size_t>(stop - next);
    file.skip(ready.size());
    if (rest == 0) {
      next_chunk();
      continue;
    }
    // A record that crosses the chunk's end: gathered, piece by piece, into `record`. NUL
    // stands in for the characters past the end of the file: like the end, it is neither a
    // letter, a blank nor an apostrophe.
    std::memcpy(record, next, rest);
    std::size_t taken = rest;
    for (next_chunk(); taken < record_size && !ready.empty();) {
      const std::size_t part = std::min(ready.size(), record_size - taken);
      std::memcpy(record + taken, ready.data(), part);
      taken += part;
      file.skip(part);
      ready.remove_prefix(part);
      if (ready.empty()) next_chunk();
    }
    std::memset(record + taken, 0, record_size - taken);
    deliver(decode(record), std::string_view(record, taken));
  }
  return line_feeds;
}
