// The checker's decision on decoded files, in one place for the checker and checker-report: how
// a listed minterm enters the function's table, and the check (too many variables, else mark the
// covered minterms, then decide). No console, no files: the callers say what they found.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measurement.h"
#include "verdict.h"

// More variables than the 16-bit masks hold: nothing is decoded or checked.
inline bool too_many_variables(std::uint64_t variables) { return variables > max_variables; }

// Enters one listed minterm of the function into its table of `size` entries (one and
// don't-care flags). A number the table does not reach is dropped; returns true when it is a
// one, which no implicant can cover, so that the cover is wrong.
inline bool enter_minterm(std::uint8_t* one, std::uint8_t* dont_care, std::uint32_t size,
                          std::uint32_t number, bool is_dont_care) {
  if (number < size) {
    (is_dont_care ? dont_care : one)[number] = 1;
    return false;
  }
  return !is_dont_care;
}

// A decoded cover: per product, the masks pos and abs.
struct cover_masks {
  const std::uint16_t* pos = nullptr;
  const std::uint16_t* abs = nullptr;
  std::size_t count = 0;
};

// A decoded function: its table of 2^n entries, the covered flags to be marked (cleared, 2^n
// entries), and whether a one was listed beyond the table.
struct function_table {
  const std::uint8_t* one = nullptr;
  const std::uint8_t* dont_care = nullptr;
  std::uint8_t* covered = nullptr;
  bool one_beyond_table = false;
};

// The verdict on a cover of `variables` variables (the count the first implicant line gives).
// Beyond max_variables nothing is checked and the tables are not touched (they may be empty);
// otherwise the covered minterms are marked and the lowest failing one decides.
verdict check_cover(std::uint64_t variables, const cover_masks& cover,
                    const function_table& function);
