#pragma once

#include <cstdint>
#include <vector>

#include "folder_report.h"

// What a cell of a Karnaugh map shows.
enum class cell_kind : std::uint8_t { zero, one, dont_care, covered_zero, uncovered_one };

// The kind of each minterm of the report's function (2^n entries, n <= 16): its ones and
// don't-cares, and with `with_failures` the covered zeros and uncovered ones marked as such.
std::vector<cell_kind> map_cells(const folder_report& report, bool with_failures);
