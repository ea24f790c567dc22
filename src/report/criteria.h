#pragma once

#include <array>
#include <string>

#include "explanation.h"
#include "folder_report.h"

// The questions a grade is made of, each answered pass or fail with the report's own words.
// all_criteria are the cover's logic, graded by default as the checker reads the files; `form`
// (the files well-formed) is graded only when a teacher weighs it apart, and then the logic is
// graded on the files as a person reads them (folder_report::intended).
enum class criterion { correct, prime, irredundant, products, literals, form };
constexpr std::array<criterion, 5> all_criteria = {criterion::correct, criterion::prime,
                                                   criterion::irredundant, criterion::products,
                                                   criterion::literals};

// The key in --weights ("correct") and the name a grader shows ("cover correct").
const char* criterion_key(criterion c);
const char* criterion_name(criterion c);

struct judgement {
  bool passed = false;
  std::string headline;       // one line
  explanation_lines details;  // the report's lines on the question
};

// The headline, then the details, as plain text.
std::string explanation_text(const judgement& j);

// A folder that cannot be read, a cover that could not be checked (too many variables), a
// folder without a cover (no product: output.txt missing or empty) and one with neither a
// function nor a cover fail every criterion, with the reason as the headline. The quality
// criteria (prime, irredundant, products, literals) are awarded only to a correct cover; a
// wrong one fails them, its facts said all the same. The two cost criteria of a correct cover:
// - against a proven minimum: pass when the cover has no more products (literals) than it;
// - a search cut short: the best cover found stands in for the minimum (its product count
//   counts as proven once the lower bound meets it); a cover no larger passes, a larger one
//   fails on the fact that a smaller cover exists, which the headline names;
// - no minimum at all (the search was not run): nothing to hold the cost against, so a correct
//   cover passes, and the headline says that its cost was not judged.
// The "cover correct" criterion's details end with the folder's format warnings. `form` passes
// when no file earned a warning about its form, which its details list.
judgement judge(const folder_report& report, criterion c);

// The report whose logic is graded: the checker's reading, or with the form weighed apart, the
// reading as a person would make it where output.txt has one.
const folder_report& graded_logic(const folder_report& report, bool form_apart);
