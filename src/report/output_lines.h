#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explanation.h"
#include "folder_report.h"

// What the cube algebra found about each output of a PLA cover (folder_report::outputs), in
// words that the text, HTML, JUnit and Gradescope outputs share. Empty when the rest of the
// report already says it all (one output within the tables).

// "outputs: 3 outputs checked by cube algebra, 1 not correct" (within the tables, with a note that
// the rest of the report is output 0's), then one item per output: its verdict with the
// failing input vector and the rows that make it so, its cost, and the rows judged not prime,
// redundant or left open by the work budget.
explanation_lines output_lines(const folder_report& report);

// "line 4", "lines 4, 9 and 12", "lines 4, 9, 12 and 5 more".
std::string lines_text(const std::vector<std::uint64_t>& lines);

// "output 2 (z)".
std::string output_title(const pla_output_check& out);

// The verdict of one output in words: "success", "uncovered one: input 0110 (input.pla line 6)
// is in no row of output.pla".
std::string output_verdict_text(const folder_report& report, const pla_output_check& out);
