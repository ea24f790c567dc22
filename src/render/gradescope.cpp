/*
 * Reads the weights for grading and writes one folder's result as JSON. Parsing starts from the
 * default weights and replaces those named in the text, by the same index as all_criteria. The
 * JSON writer then judges each criterion, gives it its full weight or nothing, and adds up the
 * score. The logic may be judged on another report than the one passed in, while the summary text
 * comes from the one passed in.
 */
#include "gradescope.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "explanation.h"
#include "standing.h"

namespace {

using json = nlohmann::ordered_json;

// Whole numbers as integers: graders show 60, not 60.0.
json points(double value) {
  // The bound keeps the cast within the integer's range; 2.5, or a value from 1e15 up, stays a
  // double.
  if (value == std::floor(value) && value < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

std::optional<double> weight_value(const std::string& text) {
  // Refuses what strtod alone would accept: signs, exponents, hexadecimal, leading spaces, "inf"
  // and "nan".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // In "1.2.3" strtod stops at the second point, so ".3" is left and the text is refused. A long
  // enough run of digits overflows to infinity, which is refused too.
  if (*end != '\0' || !std::isfinite(value)) return {};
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

std::optional<criterion_weights> parse_weights(const std::string& text, std::string& error) {
  criterion_weights weights = default_weights;
  std::array<bool, all_criteria.size() + 1> named{};
  std::size_t start = 0;
  // The test is <= so that a trailing comma still yields one more, empty pair, refused as not
  // key=value; an empty text is refused the same way. After the last pair start is size + 1, which
  // ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      error = "weight '" + pair + "' is not key=value";
      return {};
    }
    const std::string key = pair.substr(0, equals);
    std::size_t k = 0;
    while (k < all_criteria.size() && key != criterion_key(all_criteria[k])) ++k;
    if (k == all_criteria.size() && key != criterion_key(criterion::form)) {
      error = "unknown weight '" + key +
              "' (known: correct, prime, irredundant, products, literals, form)";
      return {};
    }
    if (named[k]) {
      error = "weight '" + key + "' given twice";
      return {};
    }
    named[k] = true;
    const auto value = weight_value(pair.substr(equals + 1));
    if (!value) {
      error =
          "weight '" + key + "' is not a non-negative number: '" + pair.substr(equals + 1) + "'";
      return {};
    }
    weights[k] = *value;
  }
  return weights;
}

std::string gradescope_json(const folder_report& report, const criterion_weights& weights) {
  json tests = json::array();
  double score = 0;
  const auto add_test = [&](criterion c, const judgement& j, double weight) {
    const double earned = j.passed ? weight : 0;
    score += earned;
    json test;
    test["name"] = criterion_name(c);
    test["score"] = points(earned);
    test["max_score"] = points(weight);
    test["status"] = j.passed ? "passed" : "failed";
    test["output"] = explanation_text(j);
    tests.push_back(std::move(test));
  };
  // Held by reference because the loop compares addresses to tell whether another report is being
  // judged; a copy would make them always differ.
  const folder_report& logic = graded_logic(report, form_apart(weights));
  for (std::size_t k = 0; k < all_criteria.size(); ++k) {
    judgement j = judge(logic, all_criteria[k]);
    // Said first, so that a student sees whose reading the points are for.
    if (&logic != &report) j.headline = "read line by line: " + j.headline;
    add_test(all_criteria[k], j, weights[k]);
  }
  if (form_apart(weights)) {
    add_test(criterion::form, judge(report, criterion::form), weights[form_weight]);
  }
  // The ordered JSON type writes keys as inserted, so this order is the order in the output.
  json out;
  out["score"] = points(score);
  out["output"] = summary_text(report);
  out["tests"] = std::move(tests);
  // Folder names and quoted lines need not be UTF-8.
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
