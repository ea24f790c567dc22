#pragma once

#include <array>
#include <string>

#include "explanation.h"
#include "folder_report.h"

// The questions a grade is made of, each answered pass or fail with the report's own words.
enum class criterion { correct, prime, irredundant, products, literals };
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

// A folder that cannot be read and a cover that could not be checked (too many variables) fail
// every criterion. Primes and redundancy are judged on the products as written, also in a
// wrong cover. The two cost criteria need a correct cover, and:
// - a proven minimum: pass when the cover has no more products (literals) than it;
// - a minimum search cut short: the best cover found stands in for the minimum, and a cover no
//   larger than it passes (the explanation says that the minimum is not proven);
// - no minimum at all (the search was not run): nothing to hold the cost against, so a correct
//   cover passes, and the explanation says that its cost was not judged.
judgement judge(const folder_report& report, criterion c);
