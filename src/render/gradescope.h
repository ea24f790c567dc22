#pragma once

#include <array>
#include <optional>
#include <string>

#include "criteria.h"
#include "folder_report.h"

// Points per criterion, in the order of all_criteria.
using criterion_weights = std::array<double, all_criteria.size()>;
constexpr criterion_weights default_weights = {60, 10, 10, 10, 10};

// Reads "correct=60,prime=10,...": comma-separated key=value pairs, keys as criterion_key, each
// at most once, values non-negative decimal numbers. Keys not named keep their default weight.
// Empty when the text is malformed, with the reason in `error`.
std::optional<criterion_weights> parse_weights(const std::string& text, std::string& error);

// An autograder's results.json for one folder: one test per criterion scoring its full weight
// when it passes and nothing otherwise, with the report's explanation as its output; the
// top-level score is their sum, and the top-level output the checker's line (or why there is
// nothing to grade) with every warning about the files' form. No run time is given: the file
// depends on the folder alone, byte for byte, on any machine.
std::string gradescope_json(const folder_report& report, const criterion_weights& weights);
