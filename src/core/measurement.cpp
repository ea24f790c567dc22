/*
 * Counts line feeds and characters and derives the variable count, chunk by chunk. Each loop over
 * a file must skip() all it was shown, or buffered() would hand over the same bytes again; an
 * empty view ends it. Totals carry across chunks, so a line may span several.
 */
#include "measurement.h"

#include <cstring>
#include <string_view>
#include <utility>

// Counts "\n" in blocks of 255 bytes with a byte-sized counter, a loop that compilers turn
// into vector code: a full implicant file is counted in a fraction of a millisecond.
std::uint64_t count_line_feeds(std::string_view text) {
  constexpr std::size_t block = 255;
  std::uint64_t count = 0;
  std::size_t at = 0;
  for (; at + block <= text.size(); at += block) {
    // At most 255 hits fit the byte; a block of 256 line feeds would wrap it to 0.
    unsigned char in_block = 0;
    for (std::size_t k = 0; k < block; ++k) {
      in_block = static_cast<unsigned char>(in_block + (text[at + k] == '\n'));
    }
    count += in_block;
  }
  for (; at < text.size(); ++at) count += text[at] == '\n';
  return count;
}

std::uint32_t power2(std::uint32_t k) { return std::uint32_t{1} << k; }

std::uint64_t num_of_var(text_reader file) {
  std::uint64_t characters = 0;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    const auto* line_feed = static_cast<const char*>(std::memchr(ready.data(), '\n', ready.size()));
    // With 13 characters before the line feed, 13 / 3 gives 4 variables.
    if (line_feed) return (characters + static_cast<std::uint64_t>(line_feed - ready.data())) / 3;
    characters += ready.size();
    file.skip(ready.size());
  }
  return characters / 3;
}

std::optional<std::uint64_t> num_of_var_in_start(std::string_view start) {
  const void* line_feed = start.empty() ? nullptr : std::memchr(start.data(), '\n', start.size());
  if (line_feed)
    return static_cast<std::uint64_t>(static_cast<const char*>(line_feed) - start.data()) / 3;
  // 51 characters without a line feed already give 17, above the limit of 16; 50 still settle
  // nothing.
  if (start.size() >= 3 * (max_variables + 1)) return start.size() / 3;
  return std::nullopt;
}

file_size measure(text_reader file) {
  file_size size;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    size.line_feeds += count_line_feeds(ready);
    size.characters += ready.size();
    file.skip(ready.size());
  }
  return size;
}

std::uint64_t num_of_lines(text_reader file) { return measure(std::move(file)).line_feeds; }
