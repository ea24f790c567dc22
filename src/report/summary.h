#pragma once

#include <string>

#include "folder_report.h"

// A folder's line in the summary of a batch, as the words of each column; kept over a batch
// instead of the report.
struct summary_row {
  std::string folder;
  std::string verdict;  // the verdict's summary words, or "unreadable"
  std::string products, literals;
  std::string minimum;  // products/literals of the minimum, "-" when none was searched for
  std::string not_prime, redundant;
};

summary_row summary_of(const folder_report& report);
