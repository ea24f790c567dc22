#pragma once

#include <string>
#include <vector>

#include "folder_report.h"

// The report of one folder as a person reads it. With `colour`, the verdict and failing map
// cells are coloured (ANSI escapes).
std::string text_report(const folder_report& report, bool colour);

// Parts of the text report, each for one question, as lines without the report's indentation:
// the verdict with the failing minterms and the products that cover zeros; the failing minterms
// alone; the products that are not prime implicants (with those that cover zeros); the
// redundant and repeated products; the cost against the minimum. Empty when there is nothing to
// say.
std::string verdict_part(const folder_report& report);
std::string failing_minterms_part(const folder_report& report);
std::string prime_part(const folder_report& report);
std::string redundancy_part(const folder_report& report);
std::string cost_part(const folder_report& report);

// A folder's line in the summary of a batch: folder, verdict, products, literals, minimum, not
// prime, redundant.
using summary_row = std::vector<std::string>;
summary_row summary_of(const folder_report& report);
std::string summary_table(const std::vector<summary_row>& rows);
