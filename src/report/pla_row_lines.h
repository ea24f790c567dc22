#pragma once

#include <cstddef>

#include "explanation.h"
#include "folder_report.h"

// A multi-output cover judged as a PLA (folder_report::pla_cover), in words that every output
// shares. Each part is empty for any other cover.

// The rows that are not prime for the outputs they drive together, and their count.
explanation_lines pla_not_prime_lines(const folder_report& report);
std::size_t pla_rows_not_prime(const folder_report& report);

// The redundant rows, the rows that can be removed together, and each output a row drives but
// need not ("row 7 (line 9) need not drive output 2 (z)"); the count of redundant rows.
explanation_lines pla_redundancy_lines(const folder_report& report);
std::size_t pla_rows_redundant(const folder_report& report);

// The rows whose judgement `field` the work budget left open.
std::size_t pla_rows_unjudged(const folder_report& report, row_judgement pla_row_check::*field);

// "rows: 12 rows, 40 literals (the cover as a PLA: its distinct products, ...)", then the rows
// the work budget left unjudged.
explanation_lines pla_cost_lines(const folder_report& report);
