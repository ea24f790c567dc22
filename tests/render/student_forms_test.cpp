// The forms that students see (Gradescope's results, JUnit) never show a minimum cover nor the
// search's best cover, only counts; the teacher's forms (text, JSON, HTML) show it unless told
// not to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradescope.h"
#include "html_report.h"
#include "json_report.h"
#include "junit.h"
#include "markup_escape.h"
#include "report_of.h"
#include "text_report.h"

namespace {

// A minimum cover that no student cover below has a product of: "a'bc'" and "ab'c".
const std::vector<cube> answer_cover = {{2, 0}, {5, 0}};
const char* const answer_products[] = {"a'bc'", "ab'c"};

// Whether `text` shows the answer: one of its products, or the lines that introduce one.
bool shows_answer(const std::string& text) {
  for (const char* product : answer_products) {
    if (text.find(product) != std::string::npos) return true;
    if (text.find(markup_escape(product)) != std::string::npos) return true;
  }
  return text.find("a minimum cover:") != std::string::npos ||
         text.find("best cover found:") != std::string::npos;
}

struct Case {
  const char* name;
  const char* cover;
  std::size_t products, literals;
  bool proven;
};
const Case cases[] = {
    {"MinimalProven", worked_cover, 2, 4, true},
    {"LargerThanProven", not_prime_cover, 2, 4, true},
    {"SmallerFoundNotProven", not_prime_cover, 1, 3, false},
    {"NoLargerThanFound", worked_cover, 2, 4, false},
    {"Wrong", wrong_cover, 2, 4, true},
};

folder_report report_of_case(const Case& c) {
  folder_report report = report_of("f", c.cover, worked_function);
  report.minimum = minimum_of(c.products, c.literals, c.proven);
  report.minimum->cover = answer_cover;
  return report;
}

TEST(StudentForms, NeverShowAMinimumCover) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const folder_report report = report_of_case(c);
    EXPECT_FALSE(shows_answer(gradescope_json(report, default_weights)));
    for (const bool require_minimum : {false, true}) {
      EXPECT_FALSE(shows_answer(junit_xml({junit_case_of(report, require_minimum)})));
    }
  }
}

// The counts stay: the fact that a smaller cover exists is what a student needs to go on.
TEST(StudentForms, SayThatASmallerCoverExists) {
  const folder_report report = report_of_case(cases[2]);
  const std::string results = gradescope_json(report, default_weights);
  EXPECT_NE(results.find("a cover with 1 product and 3 literals exists"), std::string::npos)
      << results;
}

// A product's expansion names a prime of the answer: in a few orders of the same products, a
// student would read most of a minimum cover off them. Forms for students say only which
// product is not prime; the teacher's keep the expansion and the removable literals.
TEST(StudentForms, SayOnlyThatAProductIsNotPrime) {
  const folder_report report = report_of_case(cases[1]);  // a'b'c' expands to a'b'
  const std::string not_prime = "product 0 (output.txt line 1, a'b'c'): not prime";
  const std::string expansion = "c' can be dropped; expands to the prime a'b'";
  const std::string student_forms[] = {
      gradescope_json(report, default_weights), junit_xml({junit_case_of(report, true)}),
      text_report(report, false, answer::hidden), html_section(report, 0, answer::hidden),
      json_line(report, answer::hidden)};
  for (const std::string& form : student_forms) {
    EXPECT_EQ(form.find("expands to"), std::string::npos) << form;
    EXPECT_EQ(form.find("a'b'\""), std::string::npos) << form;  // no JSON "expands_to":"a'b'"
  }
  EXPECT_NE(student_forms[0].find(not_prime), std::string::npos) << student_forms[0];
  EXPECT_NE(student_forms[2].find(not_prime), std::string::npos) << student_forms[2];
  EXPECT_NE(text_report(report, false).find(expansion), std::string::npos);
  EXPECT_NE(html_section(report, 0).find(markup_escape(expansion)), std::string::npos);
  EXPECT_NE(json_line(report).find(R"("removable":["c'"],"prime":false,"expands_to":"a'b'")"),
            std::string::npos);
  EXPECT_NE(
      json_line(report, answer::hidden).find(R"("removable":null,"prime":false,"expands_to":null)"),
      std::string::npos);
}

TEST(TeacherForms, ShowTheMinimumCoverUnlessHidden) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const folder_report report = report_of_case(c);
    EXPECT_TRUE(shows_answer(text_report(report, false)));
    EXPECT_TRUE(shows_answer(json_line(report)));
    EXPECT_TRUE(shows_answer(html_section(report, 0)));
    EXPECT_FALSE(shows_answer(text_report(report, false, answer::hidden)));
    EXPECT_FALSE(shows_answer(json_line(report, answer::hidden)));
    EXPECT_FALSE(shows_answer(html_section(report, 0, answer::hidden)));
    EXPECT_NE(json_line(report, answer::hidden).find("\"cover\":null"), std::string::npos);
  }
}

}  // namespace
