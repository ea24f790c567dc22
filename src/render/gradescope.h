#pragma once

#include <string>

#include "folder_report.h"
#include "grade.h"

// The points as Gradescope shows them, whole numbers without a fraction ("60", "2.5"); the
// score sheet writes the same text.
std::string points_text(double value);

// The values of results.json's "visibility": when students see the results.
constexpr const char* gradescope_visibilities[] = {"visible", "hidden", "after_due_date",
                                                   "after_published"};

// An autograder's results.json for one folder: one test per criterion scoring its full weight
// when it passes and nothing otherwise (grade_of: with the form weighed apart, the logic's tests
// judge the files as a person reads them, and a last test the form), with the report's
// explanation as its output;
// the top-level score is their sum, and the top-level output the checker's line (or why there
// is nothing to grade) with every warning about the files' form. Students read it: a minimum
// cover is never shown, only its counts. `visibility`, when not empty, is the top-level
// "visibility" (one of gradescope_visibilities), which every test follows. No run time is
// given: the file depends on the folder alone, byte for byte, on any machine.
std::string gradescope_json(const folder_report& report, const criterion_weights& weights,
                            const std::string& visibility = "");
