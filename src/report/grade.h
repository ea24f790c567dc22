#pragma once

#include <array>
#include <optional>
#include <string>

#include "criteria.h"
#include "folder_report.h"

// Points per criterion, in the order of all_criteria, then the weight of `form`: not_apart
// (never given, as weights are not negative) grades the checker's reading alone; given, even as
// 0, it grades the logic on the files as a person reads them and the form as its own test.
using criterion_weights = std::array<double, all_criteria.size() + 1>;
constexpr std::size_t form_weight = all_criteria.size();
constexpr double not_apart = -1;
constexpr criterion_weights default_weights = {60, 10, 10, 10, 10, not_apart};
inline bool form_apart(const criterion_weights& weights) { return weights[form_weight] >= 0; }

// Reads "correct=60,prime=10,...": comma-separated key=value pairs, keys as criterion_key (form
// included), each at most once, values non-negative decimal numbers. Keys not named keep their
// default weight. Empty when the text is malformed, with the reason in `error`.
std::optional<criterion_weights> parse_weights(const std::string& text, std::string& error);

// The weights as --weights takes them: "correct=60,prime=10,irredundant=10,..." (form only when
// weighed apart).
std::string weights_text(const criterion_weights& weights);

// A folder's points: each criterion scores its full weight when it passes and nothing
// otherwise; the score is their sum. With the form weighed apart, the logic's criteria judge the
// files as a person reads them (graded_logic) and `form` has points of its own (else 0, and no
// part of the maximum). Every output that gives points (Gradescope's results, the
// score sheet, the summaries) takes them from here, so that they agree.
struct grade {
  criterion_weights points{};
  double score = 0;
  double maximum = 0;
};
grade grade_of(const folder_report& report, const criterion_weights& weights);

// How a correct cover stands against the minimum, in a few words: "minimal", "1 product over",
// "2 literals over", "1 product, 2 literals over"; " (not proven)" is added when the count it
// rests on is the search's best and not a proven minimum, and a cover no larger than an
// unproven best is "not proven". Empty for a cover that is not correct, or without a minimum.
std::string cost_marker(const folder_report& report);
