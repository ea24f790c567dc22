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

// An autograder's results.json for one folder: one test per criterion scoring its full weight
// when it passes and nothing otherwise, with the report's explanation as its output; the
// top-level score is their sum, and the top-level output the checker's line (or why there is
// nothing to grade) with every warning about the files' form. With the form weighed apart, the
// logic's tests judge the files as a person reads them, and a last test the form. No run time is
// given: the file depends on the folder alone, byte for byte, on any machine.
std::string gradescope_json(const folder_report& report, const criterion_weights& weights);
