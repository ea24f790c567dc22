#include "explanation.h"

#include <gtest/gtest.h>

#include <string>

#include "report_of.h"
#include "summary.h"

namespace {

// A product without letters is named in words: "1" after a line number reads as a column.
TEST(Explanation, ProductWithoutLettersInWords) {
  const folder_report report = report_of("f", "      \n", "0\n");  // two variables, all absent
  EXPECT_EQ(plain_text(verdict_lines(report)),
            "verdict: Blad sa pokryte zera!!!!!!! (error: a product covers a zero)\n"
            "covered zeros:\n"
            "  1 a'b: covered by product 0 (output.txt line 1, the constant 1)\n"
            "  2 ab': covered by product 0 (output.txt line 1, the constant 1)\n"
            "  3 ab: covered by product 0 (output.txt line 1, the constant 1)\n"
            "products that cover zeros (not implicants):\n"
            "  product 0 (output.txt line 1, the constant 1): zeros 1 2 3\n");
}

// A minimum of many products is cut like every other list; its count reads with thousands
// grouped.
TEST(Explanation, MinimumCoverCutShort) {
  folder_report report = report_of("f", " a \n", "1\n");
  report.minimum = minimum_of(1025, 1025, true);
  report.minimum->cover.assign(1025, cube{1, 0});
  const explanation_lines lines = cost_lines(report);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0].text,
      "cost: this cover 1 product, 1 literal; minimum 1,025 products, 1,025 literals, proven");
  std::string first_twenty = "a";
  for (int i = 1; i < 20; ++i) first_twenty += " + a";
  EXPECT_EQ(lines[1].text, "a minimum cover: " + first_twenty + " and 1,005 more");
}

TEST(Explanation, MinimumInWords) {
  struct Case {
    const char* name;
    std::size_t products, literals, lower_bound;
    bool proven;
    std::string cell;
  };
  const Case cases[] = {
      {"Proven", 2, 4, 2, true, "2 products, 4 literals (proven)"},
      {"ProductsProven", 485, 5020, 485, false,
       "485 products (proven), 5,020 literals (not proven)"},
      {"NeitherProven", 485, 5020, 480, false,
       "at least 480 products; 485 products, 5,020 literals found (not proven)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_report report = report_of("f", worked_cover, worked_function);
    report.minimum = minimum_of(c.products, c.literals, c.proven);
    report.minimum->lower_bound = c.lower_bound;
    EXPECT_EQ(summary_of(report).minimum, c.cell);
  }
}

}  // namespace
