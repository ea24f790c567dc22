#pragma once

#include <string>
#include <vector>

#include "folder_report.h"
#include "summary.h"

// The report of one folder as a person reads it. With `colour`, the verdict and failing map
// cells are coloured (ANSI escapes).
std::string text_report(const folder_report& report, bool colour);

// The summary of a batch as a table of aligned columns.
std::string summary_table(const std::vector<summary_row>& rows);
