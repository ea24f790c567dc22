#pragma once

#include <string_view>

#include "test.h"

// Runs checker-report's analysis on the same two files (with a tiny time limit for the minimum)
// and aborts unless it agrees with the checker and its claims hold: the verdict is the
// checker's, per-product facts are consistent, and the minimum's cover is correct with the
// counts it claims.
void check_report(std::string_view output_txt, std::string_view input_txt, const test& checker);
