#pragma once

#include <string>
#include <vector>

#include "explanation.h"
#include "folder_report.h"
#include "summary.h"

// The report of one folder as a person reads it. With `colour`, the verdict and failing map
// cells are coloured (ANSI escapes); with answer::hidden, no minimum cover is shown.
std::string text_report(const folder_report& report, bool colour, answer shown = answer::shown);

// The summary of a batch as a table of aligned columns, with each folder's score and its cost
// marker ("minimal", "1 product over", "-" when there is none).
std::string summary_table(const std::vector<summary_row>& rows);
