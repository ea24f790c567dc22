#pragma once

#include <cstddef>
#include <string>

#include "folder_report.h"
#include "grade.h"
#include "standing.h"

// A folder's line in the summary of a batch, as the words of each column; kept over a batch
// instead of the report.
struct summary_row {
  std::string folder;
  standing state = standing::correct;
  // The verdict's summary words, or what stands in for one: "unreadable", "no cover",
  // "no function given".
  std::string verdict;
  std::string products, literals;
  // The minimum in words, "2 products, 4 literals (proven)"; "-" when none was searched for.
  std::string minimum;
  // cost_marker: "minimal", "1 product over", "not proven"; empty for a cover that is not
  // correct or without a minimum.
  std::string marker;
  double score = 0;  // by the batch's weights (grade_of)
  std::string not_prime, redundant;
  std::size_t warnings = 0;
  std::string first_warning;  // empty without warnings
};

summary_row summary_of(const folder_report& report,
                       const criterion_weights& weights = default_weights);

// The verdict's summary words, or what stands in for one (summary_row::verdict).
std::string verdict_cell(const folder_report& report);
