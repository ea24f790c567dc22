#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a run decides about a cover. The lowest failing minterm decides between the two errors.
enum class verdict_kind {
  success,             // every one covered, no zero covered
  covered_zero,        // the lowest failing minterm is a zero that some implicant covers
  uncovered_one,       // the lowest failing minterm is a one that no implicant covers
  too_many_variables,  // the first implicant line is too long for 16-bit masks: nothing checked
};

struct verdict {
  verdict_kind kind = verdict_kind::success;
  // The lowest failing table entry. Empty on success, beyond 16 variables, and when the only
  // failure is a one listed at a number the table does not reach.
  std::optional<std::uint32_t> lowest_failing;

  bool is_error() const { return kind != verdict_kind::success; }
  friend bool operator==(const verdict& a, const verdict& b) {
    return a.kind == b.kind && a.lowest_failing == b.lowest_failing;
  }
};

// The console line of each verdict, without its line feed. The texts are the tool's own and
// fixed, misspellings included: users and their scripts match them.
constexpr std::string_view verdict_text(verdict_kind kind) {
  switch (kind) {
    case verdict_kind::success:
      return "Gratulacje program dziala poprawnie!!!!!!!";
    case verdict_kind::covered_zero:
      return "Blad sa pokryte zera!!!!!!!";
    case verdict_kind::uncovered_one:
      return "Blad sa niepokryte jedynki!!!!!!!";
    case verdict_kind::too_many_variables:
      return "Blad za duzo zmiennych!!!!!!!";
  }
  return {};
}

// The verdict over a table of `size` entries with their one, don't-care and covered flags:
// the lowest entry that is a covered zero or an uncovered one decides; with no such entry, a
// one listed beyond the table (which nothing can cover) still makes the cover wrong.
verdict decide_verdict(const std::uint8_t* one, const std::uint8_t* dont_care,
                       const std::uint8_t* covered, std::uint32_t size, bool one_beyond_table);
