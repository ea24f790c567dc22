#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "file_bytes.h"
#include "text_reader.h"

// The lines of a text file as the checker reads them (text-mode rules applied), walked a chunk
// at a time so that a file of hundreds of megabytes costs one chunk of memory: what the warnings
// about both files' form are found on.

// What a walk over a text's lines found about the text as a whole.
struct text_shape {
  std::uint64_t lines = 0;       // lines seen, the last one included even without a line feed
  std::uint64_t characters = 0;  // as read, line feeds included (for_each_line only)
  bool ends_with_line_feed = false;
  bool cut_by_ctrl_z = false;
};

// A line that needs no look: never one (see for_each_line).
struct no_clean_lines {
  static constexpr std::size_t size = 0;
  bool operator()(const char*) const { return false; }
};

// A line as for_each_line shows it: its characters, or of a line that crosses the reader's
// chunks its first line_start_kept (all that the checks of a line's groups look at: a line may
// be the whole of a file of hundreds of megabytes), with its size and where its first carriage
// return and tab stand, counted over the whole line.
constexpr std::size_t line_start_kept = 64;
constexpr std::uint64_t nowhere = ~std::uint64_t{0};
struct text_line {
  std::string_view start;
  std::uint64_t size = 0;
  std::uint64_t carriage_returns = 0;
  std::uint64_t first_carriage_return = nowhere;
  std::uint64_t first_tab = nowhere;
};

// Adds `part`, the next characters of a line, to what `line` knows of it.
inline void take_part(text_line& line, std::string_view part) {
  const std::size_t cr = part.find('\r');
  if (cr != std::string_view::npos) {
    if (line.first_carriage_return == nowhere) line.first_carriage_return = line.size + cr;
    line.carriage_returns += static_cast<std::uint64_t>(std::count(part.begin(), part.end(), '\r'));
  }
  const std::size_t tab = line.first_tab == nowhere ? part.find('\t') : std::string_view::npos;
  if (tab != std::string_view::npos) line.first_tab = line.size + tab;
  line.size += part.size();
}

// Calls visit(line, number) for every line of the text as the checker reads it (text-mode rules
// applied), without its line feed, numbered from 1; a last line without a line feed comes too.
// A line of clean.size characters (not 0) that clean(first character) passes, with its line feed
// right after, is counted without a visit: clean must pass only lines that hold no line feed and
// would earn no warning.
template <class Visit, class Clean = no_clean_lines>
text_shape for_each_line(const file_bytes& file, Visit&& visit, const Clean& clean = Clean{}) {
  text_reader reader = file.reader();
  text_shape shape;
  // A line that crosses the reader's chunks: its start and what is known of it so far.
  std::string carried;
  text_line crossing;
  bool crossing_open = false;
  const auto carry = [&](std::string_view part) {
    if (carried.size() < line_start_kept) {
      carried.append(part.substr(0, line_start_kept - carried.size()));
    }
    take_part(crossing, part);
    crossing_open = true;
  };
  const auto visit_crossing = [&] {
    crossing.start = carried;
    visit(crossing, ++shape.lines);
    shape.characters += crossing.size;
    carried.clear();
    crossing = {};
    crossing_open = false;
  };
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    reader.skip(ready.size());
    for (;;) {
      if (clean.size != 0 && !crossing_open) {
        while (ready.size() > clean.size && ready[clean.size] == '\n' && clean(ready.data())) {
          ++shape.lines;
          shape.characters += clean.size + 1;
          ready.remove_prefix(clean.size + 1);
          shape.ends_with_line_feed = true;
        }
      }
      const std::size_t end = ready.find('\n');
      if (end == std::string_view::npos) break;
      if (!crossing_open) {
        text_line line;
        take_part(line, ready.substr(0, end));
        line.start = ready.substr(0, end);
        visit(line, ++shape.lines);
        shape.characters += end + 1;
      } else {
        carry(ready.substr(0, end));
        visit_crossing();
        shape.characters += 1;
      }
      ready.remove_prefix(end + 1);
      shape.ends_with_line_feed = true;
    }
    if (!ready.empty()) {
      carry(ready);
      shape.ends_with_line_feed = false;
    }
  }
  if (crossing_open) visit_crossing();
  shape.cut_by_ctrl_z = reader.saw_ctrl_z();
  return shape;
}

// The shape alone, as for_each_line finds it: the line feeds counted a chunk at a time.
inline text_shape shape_of(const file_bytes& file) {
  text_reader reader = file.reader();
  text_shape shape;
  bool text_after_last_line_feed = false;
  for (std::string_view ready = reader.buffered(); !ready.empty(); ready = reader.buffered()) {
    reader.skip(ready.size());
    shape.lines += static_cast<std::uint64_t>(std::count(ready.begin(), ready.end(), '\n'));
    shape.ends_with_line_feed = ready.back() == '\n';
    text_after_last_line_feed = !shape.ends_with_line_feed;
  }
  if (text_after_last_line_feed) ++shape.lines;
  shape.cut_by_ctrl_z = reader.saw_ctrl_z();
  return shape;
}
