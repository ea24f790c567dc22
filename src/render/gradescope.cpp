#include "gradescope.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "explanation.h"
#include "standing.h"

namespace {

using json = nlohmann::ordered_json;

// Whole numbers as integers: graders show 60, not 60.0.
json points(double value) {
  if (value == std::floor(value) && value < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

// The folder and what stands first: the checker's line, or why there is nothing to grade; then
// the warnings about the files' form, which often say why a cover is wrong.
std::string summary_text(const folder_report& report) {
  std::string out = report.folder + ": ";
  switch (standing_of(report)) {
    case standing::unreadable:
      return out + "cannot be read";
    case standing::no_function:
    case standing::no_cover:
      out += standing_reason(report);
      break;
    case standing::unchecked:
    case standing::wrong:
    case standing::correct:
      out += std::string(verdict_text(report.result.kind));
      break;
  }
  const std::string warnings = plain_text(warning_lines(report));
  return warnings.empty() ? out : out + "\n" + warnings;
}

}  // namespace

std::string points_text(double value) { return points(value).dump(); }

std::string gradescope_json(const folder_report& report, const criterion_weights& weights,
                            const std::string& visibility) {
  const grade g = grade_of(report, weights);
  json tests = json::array();
  const folder_report& logic = graded_logic(report, form_apart(weights));
  const auto add_test = [&](criterion c, const judgement& j, double earned, double weight) {
    json test;
    test["name"] = criterion_name(c);
    test["score"] = points(earned);
    test["max_score"] = points(weight);
    test["status"] = j.passed ? "passed" : "failed";
    test["output"] = explanation_text(j);
    tests.push_back(std::move(test));
  };
  for (std::size_t k = 0; k < all_criteria.size(); ++k) {
    judgement j = judge(logic, all_criteria[k], answer::hidden);
    // Said first, so that a student sees whose reading the points are for.
    if (&logic != &report) j.headline = "read line by line: " + j.headline;
    add_test(all_criteria[k], j, g.points[k], weights[k]);
  }
  if (form_apart(weights)) {
    add_test(criterion::form, judge(report, criterion::form, answer::hidden), g.points[form_weight],
             weights[form_weight]);
  }
  json out;
  out["score"] = points(g.score);
  if (!visibility.empty()) out["visibility"] = visibility;
  out["output"] = summary_text(report);
  out["tests"] = std::move(tests);
  // Folder names and quoted lines need not be UTF-8.
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
