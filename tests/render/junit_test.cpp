#include "junit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_of.h"

namespace {

// A batch of a correct cover, a wrong one under a folder name with markup and a byte that is
// not UTF-8, a correct cover that is not minimum, and a folder that cannot be read.
std::vector<junit_case> batch(bool require_minimum) {
  std::vector<folder_report> reports = {
      report_of("right", worked_cover, worked_function),
      report_of("a<b>&\"c\"\xFF", wrong_cover, worked_function),
      report_of("larger", not_prime_cover, worked_function),
  };
  for (folder_report& r : reports) {
    r.minimum = minimum_of(2, 4, true);
    r.minimum->cover = {{0, 1}, {1, 4}};  // a'b' + b'c
  }
  folder_report gone;
  gone.folder = "gone";
  gone.folder_error = "gone: no such folder";
  reports.push_back(gone);
  std::vector<junit_case> cases;
  for (const folder_report& r : reports) cases.push_back(junit_case_of(r, require_minimum));
  return cases;
}

// The XML of batch() up to the "larger" case, and of the case "gone" to the end; only the
// header's failure count and the "larger" case depend on --require-minimum.
std::string batch_xml(int failures, const std::string& larger_case) {
  return R"xml(<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="checker-report" tests="4" failures=")xml" +
         std::to_string(failures) +
         R"xml(" errors="1">
  <testcase classname="checker-report" name="right"/>
  <testcase classname="checker-report" name="a&lt;b&gt;&amp;&quot;c&quot;)xml"
         "\xEF\xBF\xBD"
         R"xml(">
    <failure message="verdict: Blad sa niepokryte jedynki!!!!!!! (error: a one is not covered)">the cover is wrong
verdict: Blad sa niepokryte jedynki!!!!!!! (error: a one is not covered)
covered zeros:
  3 a'bc: covered by product 0 (output.txt line 1, c)
uncovered ones:
  0 a'b'c': no product covers it
products that cover zeros (not implicants):
  product 0 (output.txt line 1, c): zeros 3
</failure>
  </testcase>
)xml" + larger_case +
         R"xml(  <testcase classname="checker-report" name="gone">
    <error message="gone: no such folder"/>
  </testcase>
</testsuite>
)xml";
}

TEST(Junit, WholeXmlOfABatch) {
  EXPECT_EQ(junit_xml(batch(false)),
            batch_xml(1, R"xml(  <testcase classname="checker-report" name="larger"/>
)xml"));
}

// The cover of "larger" is correct, with one literal more than the minimum.
TEST(Junit, RequireMinimumFailsALargerCover) {
  EXPECT_EQ(junit_xml(batch(true)),
            batch_xml(2, R"xml(  <testcase classname="checker-report" name="larger">
    <failure message="not minimum: this cover has 5 literals, the proven minimum has 4 literals">this cover has 5 literals, the proven minimum has 4 literals
cost: this cover 2 products, 5 literals; minimum 2 products, 4 literals, proven
a minimum cover: a'b' + b'c
</failure>
  </testcase>
)xml"));
}

TEST(Junit, NotProvenMinimumIsNamed) {
  folder_report report = report_of("f", worked_cover, worked_function);
  report.minimum = minimum_of(2, 4, false);
  const junit_case passing = junit_case_of(report, true);
  EXPECT_FALSE(passing.failure_message.has_value());
  EXPECT_NE(passing.details.find("the minimum is not proven"), std::string::npos);
  EXPECT_NE(junit_xml({passing}).find("<system-out>this cover has 4 literals"), std::string::npos);
  // Against a search cut short, a cover fails only on the fact of a smaller one found.
  report.minimum = minimum_of(2, 3, false);
  const junit_case failing = junit_case_of(report, true);
  EXPECT_EQ(failing.failure_message,
            "not minimum: this cover has 4 literals; a cover with 3 literals exists (found by the "
            "search, which proved no minimum: search cut by its work budget)");
}

}  // namespace
