/*
 * Judges a cover in one upward scan of three parallel flag tables.
 */
#include "verdict.h"

verdict decide_verdict(const std::uint8_t* one, const std::uint8_t* dont_care,
                       const std::uint8_t* covered, std::uint32_t size, bool one_beyond_table) {
  for (std::uint32_t m = 0; m < size; ++m) {
    // A covered don't-care passes, but an entry flagged both one and don't-care must still be
    // covered.
    if (covered[m] && !one[m] && !dont_care[m]) return {verdict_kind::covered_zero, m};
    if (one[m] && !covered[m]) return {verdict_kind::uncovered_one, m};
  }
  if (one_beyond_table) return {verdict_kind::uncovered_one, std::nullopt};
  return {verdict_kind::success, std::nullopt};
}
