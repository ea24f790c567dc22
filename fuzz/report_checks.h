#pragma once

#include <cstdint>
#include <string_view>

#include "test.h"

// Runs checker-report's analysis on the same two files, giving the minimum's search `budget`
// units of work (so that a finding replays exactly; the clock is only a distant cap), and aborts
// unless it agrees with the checker and its claims hold: the verdict is the checker's, per-product
// facts are consistent, and the minimum's cover is correct with the counts it claims.
void check_report(std::string_view output_txt, std::string_view input_txt, const test& checker,
                  std::uint64_t budget);
