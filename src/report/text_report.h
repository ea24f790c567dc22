#pragma once

#include <string>
#include <vector>

#include "folder_report.h"

// The report of one folder as a person reads it. With `colour`, the verdict and failing map
// cells are coloured (ANSI escapes).
std::string text_report(const folder_report& report, bool colour);

// A folder's line in the summary of a batch: folder, verdict, products, literals, minimum, not
// prime, redundant.
using summary_row = std::vector<std::string>;
summary_row summary_of(const folder_report& report);
std::string summary_table(const std::vector<summary_row>& rows);
