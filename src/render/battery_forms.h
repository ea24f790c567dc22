#pragma once

#include <string>
#include <vector>

#include "battery_grade.h"
#include "explanation.h"
#include "folder_report.h"

// The forms of a battery's grading: a text head for each (folder, function) run, the matrix of
// folders by functions with each folder's total, the grade sheet of --scores and the run's part
// of each JSON line. Each form carries the isolation line, so no reader takes the runs for
// isolated when they were not.

// One folder's row of the matrix and the sheet.
struct battery_row {
  std::string folder;
  std::vector<battery_cell> cells;  // one per function, in the battery's order
};

// "s1 / three-ones: finished in 0.01 s" and, for a run that did not finish, the first lines of
// its standard error; the cover's own report follows it.
std::string battery_run_head(const std::string& folder, const std::string& function,
                             const run_outcome& run);

// The matrix: a row per folder, a column per function (the points, or the run's status when it
// did not finish), the total out of `maximum`; runs near their time limit marked.
std::string battery_matrix(const std::vector<std::string>& functions,
                           const std::vector<battery_row>& rows, double maximum,
                           const std::string& isolation_line);

// --scores: folder, score, maximum, a column per function with its points, the counts of runs
// timed_out, crashed and no_output, and the isolation ("bubblewrap" or "none").
std::string battery_sheet(const std::vector<std::string>& functions,
                          const std::vector<battery_row>& rows, double maximum,
                          const std::string& isolation_key);

// The fields that a JSON line of a run starts with, "function" and "run" among them, each
// followed by a comma: the usual fields of the cover's report come after.
std::string battery_json_fields(const std::string& function, const battery_cell& cell,
                                const std::string& isolation_key);

// What a student reads of one run in Gradescope's results: the run's status, the first lines
// of its standard error, then `cover_text` (the verdict and failing minterms, never a minimum).
std::string battery_student_text(const run_outcome& run, const std::string& cover_text);

// Gradescope's results.json for one folder: a test per function, named by it, with its points
// and `outputs[k]` (battery_student_text); the total as the score; the isolation line as the
// top-level output.
std::string battery_gradescope_json(const std::vector<std::string>& functions,
                                    const battery_row& row, const std::vector<std::string>& outputs,
                                    const std::string& isolation_line,
                                    const std::string& visibility);

// The matrix as an HTML table, for the top of the page.
std::string battery_matrix_html(const std::vector<std::string>& functions,
                                const std::vector<battery_row>& rows, double maximum,
                                const std::string& isolation_line);

// Points as the forms write them: "20", "12.5", "33.33".
std::string share_text(double points);
