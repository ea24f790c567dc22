#include "criteria.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "report_of.h"
#include "summary.h"

namespace {

// A cover whose second line is one character short: the checker reads by position, so the
// product after it shifts into b', which covers zero 4, and the short line gets a warning.
constexpr const char* short_line_cover = "    b' c \n a' b'  \n    b' c \n";

struct Folder {
  const char* name;
  std::optional<std::string> output_txt, input_txt;  // nullopt: missing
  // Pass or fail per criterion, in the order of all_criteria.
  std::array<bool, all_criteria.size()> passed;
  std::string correct_headline;  // the "cover correct" criterion's
  std::string quality_headline;  // the "every product prime" criterion's
  std::string summary_verdict;
};

// Every kind of folder against every criterion, against a proven minimum of 2 products and 4
// literals.
TEST(Criteria, PerKindOfFolder) {
  const Folder folders[] = {
      {"Correct",
       worked_cover,
       worked_function,
       {true, true, true, true, true},
       "the cover is correct",
       "every product is a prime implicant",
       "success"},
      {"CorrectNotPrime",
       not_prime_cover,
       worked_function,
       {true, false, true, true, false},
       "the cover is correct",
       "1 product not prime",
       "success"},
      {"Wrong",
       wrong_cover,
       worked_function,
       {false, false, false, false, false},
       "the cover is wrong",
       "not awarded to a wrong cover (1 product not prime)",
       "uncovered one"},
      // Right but for the shift, which makes it wrong.
      {"Malformed",
       short_line_cover,
       worked_function,
       {false, false, false, false, false},
       "the cover is wrong",
       "not awarded to a wrong cover (1 product not prime)",
       "covered zero"},
      {"NoCoverFile",
       std::nullopt,
       worked_function,
       {false, false, false, false, false},
       "no cover: there is no output.txt (nor output.pla)",
       "no cover: there is no output.txt (nor output.pla)",
       "no cover"},
      // A function without ones: the empty cover is its right (and minimum) answer.
      {"EmptyCoverOfDontCares",
       "",
       "x0\n",
       {true, true, true, true, true},
       "the cover is correct",
       "every product is a prime implicant",
       "success"},
      // An existing empty cover of a function with ones is wrong, not missing.
      {"EmptyCoverOfOnes",
       "",
       worked_function,
       {false, false, false, false, false},
       "the cover is wrong",
       "not awarded to a wrong cover (every product is a prime implicant)",
       "empty cover"},
      {"EmptyFunctionAndCover",
       "",
       "",
       {false, false, false, false, false},
       "no function given: input.txt is empty, and output.txt is empty",
       "no function given: input.txt is empty, and output.txt is empty",
       "no function given"},
      {"NoFilesAtAll",
       std::nullopt,
       std::nullopt,
       {false, false, false, false, false},
       "nothing to check: no output.txt and no input.txt in NoFilesAtAll",
       "nothing to check: no output.txt and no input.txt in NoFilesAtAll",
       "no function given"},
  };
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.name);
    folder_report report = report_of(f.name, f.output_txt, f.input_txt);
    report.minimum = minimum_of(2, 4, true);
    for (std::size_t k = 0; k < all_criteria.size(); ++k) {
      SCOPED_TRACE(criterion_key(all_criteria[k]));
      EXPECT_EQ(judge(report, all_criteria[k]).passed, f.passed[k]);
    }
    EXPECT_EQ(judge(report, criterion::correct).headline, f.correct_headline);
    EXPECT_EQ(judge(report, criterion::prime).headline, f.quality_headline);
    EXPECT_EQ(summary_of(report).verdict, f.summary_verdict);
  }
}

// Against a search cut short, a cost criterion fails only where the search found a smaller
// cover, and says so; a product count the lower bound meets is proven.
TEST(Criteria, CostFailsOnlyOnAFact) {
  struct Case {
    const char* name;
    minimum_report minimum;
    bool products_pass, literals_pass;
    std::string products_headline, literals_headline;
  };
  minimum_report bound_met = minimum_of(1, 1, false);  // lower bound 1: the count is proven
  minimum_report open = minimum_of(2, 3, false);       // lower bound 1, best found 2
  minimum_report clock_cut = open;  // the same, but the clock came before the budget
  clock_cut.stopped_by = search_end::time_limit;
  const Case cases[] = {
      {"ProductCountProvenByTheBound", bound_met, false, false,
       "this cover has 2 products, the proven minimum has 1 product",
       "this cover has 4 literals; a cover with 1 literal exists (found by the search, which "
       "proved no minimum: search cut by its work budget)"},
      {"SmallerCoverFound", open, true, false,
       "this cover has 2 products, the best cover found has 2 products (the minimum is not "
       "proven: search cut by its work budget)",
       "this cover has 4 literals; a cover with 3 literals exists (found by the search, which "
       "proved no minimum: search cut by its work budget)"},
      {"CutByTheClock", clock_cut, true, false,
       "this cover has 2 products, the best cover found has 2 products (the minimum is not "
       "proven: search cut by the time limit, before its work budget: another machine may get "
       "further)",
       "this cover has 4 literals; a cover with 3 literals exists (found by the search, which "
       "proved no minimum: search cut by the time limit, before its work budget: another "
       "machine may get further)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_report report = report_of("f", worked_cover, worked_function);
    report.minimum = c.minimum;
    const judgement products = judge(report, criterion::products);
    const judgement literals = judge(report, criterion::literals);
    EXPECT_EQ(products.passed, c.products_pass);
    EXPECT_EQ(products.headline, c.products_headline);
    EXPECT_EQ(literals.passed, c.literals_pass);
    EXPECT_EQ(literals.headline, c.literals_headline);
  }
}

}  // namespace
