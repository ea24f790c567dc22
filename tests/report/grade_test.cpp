/*
 * Checks how a folder's cost is worded against a minimum and how its points add up. Reports come
 * from the shared sample covers without a minimum search, so each test puts a minimum in by hand
 * before grading.
 */
#include "grade.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "report_of.h"

namespace {

// The marker of the summaries beside each kind of minimum; worked_cover has 2 products and 4
// literals, not_prime_cover 2 and 5.
TEST(Grade, CostMarker) {
  struct Case {
    const char* name;
    const char* cover;
    std::optional<minimum_report> minimum;
    // Replaces the bound that minimum_of fills in. Where it equals the minimum's products, the
    // product count is settled even if the minimum is unproven: 2 products and 5 literals against
    // 1 and 5 give a plain "1 product over", while against 1 and 3 the literal excess keeps "(not
    // proven)".
    std::size_t lower_bound;
    // Empty without a minimum or for a wrong cover.
    std::string marker;
  };
  const Case cases[] = {
      {"Minimal", worked_cover, minimum_of(2, 4, true), 2, "minimal"},
      {"LiteralsOver", not_prime_cover, minimum_of(2, 4, true), 2, "1 literal over"},
      {"BothOver", not_prime_cover, minimum_of(1, 2, true), 1, "1 product, 3 literals over"},
      {"NoLargerThanFound", worked_cover, minimum_of(2, 4, false), 1, "not proven"},
      {"OverTheFound", not_prime_cover, minimum_of(1, 3, false), 0,
       "1 product, 2 literals over "
       "(not proven)"},
      {"ProductsProvenLiteralsNot", not_prime_cover, minimum_of(1, 3, false), 1,
       "1 product, 2 literals over (not proven)"},
      {"ProductsOverProven", not_prime_cover, minimum_of(1, 5, false), 1, "1 product over"},
      {"NoMinimum", worked_cover, std::nullopt, 0, ""},
      {"Wrong", wrong_cover, minimum_of(2, 4, true), 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_report report = report_of("f", c.cover, worked_function);
    report.minimum = c.minimum;
    if (report.minimum) report.minimum->lower_bound = c.lower_bound;
    EXPECT_EQ(cost_marker(report), c.marker);
  }
}

// A folder's points: a criterion's weight when it passes; the maximum whatever passes.
TEST(Grade, PointsPerCriterion) {
  folder_report report = report_of("f", not_prime_cover, worked_function);
  report.minimum = minimum_of(2, 4, true);
  std::string error;
  const grade g = grade_of(report, *parse_weights("correct=50,prime=7.5", error));
  // Prime fails on a'b'c', and literals fail with 5 against 4.
  EXPECT_EQ(g.points, (criterion_weights{50, 0, 10, 10, 0, 0}));
  EXPECT_EQ(g.score, 70);
  // 50 + 7.5 + 10 + 10 + 10: criteria left out of the text keep their default weights.
  EXPECT_EQ(g.maximum, 87.5);
  EXPECT_EQ(weights_text(*parse_weights("prime=7.5", error)),
            "correct=60,prime=7.5,irredundant=10,products=10,literals=10");
}

}  // namespace
