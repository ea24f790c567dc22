#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "message_words.h"

// The warnings of one file, gathered by cause and given out when the list ends (every reader
// groups its warnings so): a cause met
// once as its own message, one met more often as one message with the count and the first few
// lines.
class cause_list {
 public:
  // What the first occurrence of a cause says. `alone`: the whole warning, place included,
  // when there is no other. `many`: what follows "<file> lines 2, 5 and 9: <count> " otherwise,
  // e.g. "upper-case letters (the first 'A' ...) are read as complemented variables".
  struct first_case {
    std::string alone, many;
  };

  cause_list(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}
  cause_list(const cause_list&) = delete;
  cause_list& operator=(const cause_list&) = delete;
  ~cause_list();

  // One more occurrence of `kind` on `line` (0: the file as a whole). `describe()` gives its
  // first_case; it is called for the first occurrence only, so that a file with a million faulty
  // lines builds a few messages, not a million.
  template <class Describe>
  void add(std::string_view kind, std::uint64_t line, Describe&& describe) {
    cause& c = find(kind);
    if (c.count++ == 0) c.first = describe();
    if (line != 0 && line != c.last_line) {  // lines come in order
      if (c.lines.size() < shown_lines) c.lines.push_back(line);
      ++c.distinct_lines;
      c.last_line = line;
    }
  }

  // The occurrences of `kind` so far.
  std::size_t count(std::string_view kind) const;
  // Replaces what `kind` says, for a cause whose words depend on all its occurrences.
  void rephrase(std::string_view kind, first_case texts);

 private:
  struct cause {
    std::string kind;
    std::size_t count = 0;
    first_case first;
    std::vector<std::uint64_t> lines;  // the first few distinct lines
    std::uint64_t distinct_lines = 0, last_line = 0;
  };
  cause& find(std::string_view kind);

  std::string file_;
  std::vector<std::string>& out_;
  std::vector<cause> causes_;  // in the order of their first occurrence
};
