#pragma once

#include <string>
#include <string_view>

#include "folder_report.h"
#include "grade.h"

// The grade sheet of --scores: CSV as RFC 4180 has it (fields separated by commas, records
// ended by CR LF, a field holding a quote, a comma, a line break, a control byte or a blank at
// either end put between quotes, with its quotes doubled), in UTF-8: bytes that are not UTF-8
// become U+FFFD, so that the file opens as text anywhere. One row per folder, the folder as
// given, its points those that Gradescope's results give it for the same weights (grade_of).

// The header: folder, score, maximum, each criterion's points ("correct_points", ...,
// "form_points", empty unless --weights names form), verdict,
// products, literals, minimum_products, minimum_literals, minimum_proven, warnings,
// first_warning, error.
std::string score_sheet_header();

// A folder's row. A folder that cannot be read scores 0, with its reason under "error"; the
// minimum's cells are empty when none was searched for, "minimum_proven" is "yes" or "no".
std::string score_sheet_row(const folder_report& report, const criterion_weights& weights);

// One field as CSV writes it; one that starts with = + - @, a tab or a carriage return gets a
// leading ', so that a spreadsheet shows it as text instead of running it as a formula.
std::string csv_field(std::string_view text);
