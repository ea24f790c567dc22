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

// A folder without a cover file has no number of variables: its function is not described as
// one of 0 variables, nor its minterms as failing in a table of one entry, and no minimum is
// searched for. A single one that bounds the minimum is said as such.
TEST(Explanation, NoCoverFileAndSingleOne) {
  struct Case {
    const char* name;
    std::optional<std::string> cover;
    const char* function;
    std::string lines;
  };
  const Case cases[] = {
      {"EmptyCover", "", worked_function,
       "function: the number of variables is unknown: the cover's lines give it, and output.txt "
       "is empty\n"
       "cover: no product (output.txt is empty)\n"
       "uncovered ones: output.txt is empty, so no product covers the ones that input.txt "
       "lists\n"},
      {"MissingCover", std::nullopt, "0\n",
       "function: the number of variables is unknown: the cover's lines give it, and there is no "
       "output.txt (nor output.pla)\n"
       "cover: none\n"
       "no cover: there is no output.txt (nor output.pla)\n"},
      {"SingleOne", " a  b' c \n", "5\n",
       "function: 3 variables; 1 one, 0 don't-cares, 7 zeros\n"
       "  ones: 5\n"
       "cover: 1 product, 3 literals\n"
       "cost: this cover 1 product, 3 literals; minimum 1 product, 3 literals, proven\n"
       "a minimum cover: ab'c\n"
       "minterm 5 is a one, so every cover needs at least 1 product\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    submission_files files;
    if (c.cover) files.output_txt = *c.cover;
    files.input_txt = std::string(c.function);
    const folder_report report = analyse("f", files, analysis_options{});
    EXPECT_EQ(plain_text(joined(joined(function_lines(report), failing_minterm_lines(report)),
                                cost_lines(report))),
              c.lines);
    EXPECT_EQ(report.minimum.has_value(), c.cover && !c.cover->empty());
  }
}

}  // namespace
