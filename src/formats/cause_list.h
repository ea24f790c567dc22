#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "message_words.h"

// Where one cause was met: how often, on which lines (the first few, and how many distinct).
struct cause_places {
  std::size_t count = 0;
  std::vector<std::uint64_t> lines;  // the first few distinct lines
  std::uint64_t distinct_lines = 0, last_line = 0;

  // One more occurrence on `line` (0: the file as a whole); lines come in order.
  void add(std::uint64_t line) {
    ++count;
    if (line != 0 && line != last_line) {
      if (lines.size() < shown_lines) lines.push_back(line);
      ++distinct_lines;
      last_line = line;
    }
  }
};

// The warning of one cause of `file`: met once, `alone` (the whole warning, place included); met
// more often, "<file> lines 2, 5 and 9: <count> <many>".
std::string cause_warning(const std::string& file, const cause_places& places,
                          const std::string& alone, const std::string& many);

// Faults of one file as values, grouped by kind in the order of their first occurrence: per
// kind the first fault and its places. Finding faults fills it; wording them reads it, so that
// the words are built once per cause, not once per faulty line. `Fault` has a `kind` member.
template <class Fault>
class cause_tally {
 public:
  struct cause {
    Fault first;
    cause_places places;
  };

  void add(const Fault& fault, std::uint64_t line) {
    for (cause& c : causes_) {
      if (c.first.kind == fault.kind) {
        c.places.add(line);
        return;
      }
    }
    causes_.push_back({fault, {}});
    causes_.back().places.add(line);
  }
  const std::vector<cause>& causes() const { return causes_; }

 private:
  std::vector<cause> causes_;
};

// The warnings of one file, gathered by cause and given out when the list ends (every reader
// groups its warnings so): a cause met once as its own message, one met more often as one
// message with the count and the first few lines.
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
    if (c.places.count == 0) c.first = describe();
    c.places.add(line);
  }

  // The occurrences of `kind` so far.
  std::size_t count(std::string_view kind) const;
  // Replaces what `kind` says, for a cause whose words depend on all its occurrences.
  void rephrase(std::string_view kind, first_case texts);

 private:
  struct cause {
    std::string kind;
    first_case first;
    cause_places places;
  };
  cause& find(std::string_view kind);

  std::string file_;
  std::vector<std::string>& out_;
  std::vector<cause> causes_;  // in the order of their first occurrence
};
