// Long lists are cut alike in every form a person reads: the first 20, then "and N more".

#include <gtest/gtest.h>

#include <string>

#include "gradescope.h"
#include "html_report.h"
#include "junit.h"
#include "report_of.h"
#include "text_report.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// 25 products c: each covers zero 3 (and 7, a don't-care) and no one, so each is a product
// covering zeros (not a redundant implicant: those go anyway), and all but the first are copies. No
// list shows product 21 (line 22).
TEST(LongLists, CutAfterTwentyInEveryForm) {
  std::string cover;
  for (int i = 0; i < 25; ++i) cover += "       c \n";
  const folder_report report = report_of("f", cover, worked_function);
  ASSERT_EQ(report.covered_zeros.size(), 1u);
  EXPECT_EQ(report.covered_zeros[0].product_count, 25u);

  const std::string text = text_report(report, false);
  EXPECT_NE(text.find("3 a'bc: covered by product 0 (output.txt line 1, c), "), std::string::npos);
  EXPECT_NE(text.find("product 19 (output.txt line 20, c) and 5 more\n"), std::string::npos);
  EXPECT_EQ(occurrences(text, "    and 5 more\n"), 1u);  // not implicants
  EXPECT_EQ(occurrences(text, "    and 4 more\n"), 1u);  // copies
  EXPECT_EQ(text.find("line 22"), std::string::npos);

  const std::string page = html_section(report, 0);
  EXPECT_EQ(occurrences(page, "<code>c</code>"), 20u);
  EXPECT_NE(page.find("<li>and 5 more</li>"), std::string::npos);

  const std::string results = gradescope_json(report, default_weights);
  EXPECT_NE(results.find("product 19 (output.txt line 20, c) and 5 more\\n"), std::string::npos);
  EXPECT_EQ(results.find("line 22"), std::string::npos);

  const std::string xml = junit_xml({junit_case_of(report, false)});
  EXPECT_NE(xml.find("product 19 (output.txt line 20, c) and 5 more\n"), std::string::npos);
  EXPECT_EQ(xml.find("line 22"), std::string::npos);
}

}  // namespace
