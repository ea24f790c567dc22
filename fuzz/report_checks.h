#pragma once

#include <chrono>
#include <string_view>

#include "test.h"

// Runs checker-report's analysis on the same two files, giving the minimum's search
// `time_limit`, and aborts unless it agrees with the checker and its claims hold: the verdict
// is the checker's, per-product facts are consistent, and the minimum's cover is correct with
// the counts it claims.
void check_report(std::string_view output_txt, std::string_view input_txt, const test& checker,
                  std::chrono::steady_clock::duration time_limit);
