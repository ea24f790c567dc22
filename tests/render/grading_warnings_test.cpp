// Every warning about a folder's files reaches each grading output: a student whose cover is
// wrong only because of its form must see why.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gradescope.h"
#include "html_report.h"
#include "junit.h"
#include "markup_escape.h"
#include "report_of.h"
#include "text_report.h"

namespace {

// The second line is one character short: the product after it shifts into b', which covers
// zero 4.
constexpr const char* short_line_cover = "    b' c \n a' b'  \n    b' c \n";
// Correct, but its last line has no line feed.
constexpr const char* unterminated_cover = " a' b'   \n    b' c ";
// A tab for a blank, and a blank last line in the function: wrong, with three warnings.
constexpr const char* tab_cover = " a'\tb'   \n    b' c \n";
constexpr const char* function_with_blank_line = "0\n1\n5\nx7\n\n";

struct Folder {
  const char* name;
  const char* cover;
  const char* function;
};
const Folder folders[] = {
    {"ShortLine", short_line_cover, worked_function},
    {"NoFinalLineFeed", unterminated_cover, worked_function},
    {"TabAndBlankLine", tab_cover, function_with_blank_line},
    {"NoCover", "", worked_function},
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(GradingWarnings, GradescopeTopLevelAndCoverCorrect) {
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.name);
    const folder_report report = report_of(f.name, f.cover, f.function);
    ASSERT_FALSE(report.warnings.empty());
    const auto results = nlohmann::json::parse(gradescope_json(report, default_weights));
    const std::string top = results["output"];
    const std::string correct = results["tests"][0]["output"];
    for (const std::string& warning : report.warnings) {
      EXPECT_TRUE(contains(top, warning)) << top;
      EXPECT_TRUE(contains(correct, warning)) << correct;
    }
  }
}

TEST(GradingWarnings, JunitFailureOrSystemOut) {
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.name);
    const folder_report report = report_of(f.name, f.cover, f.function);
    const junit_case c = junit_case_of(report, false);
    const std::string xml = junit_xml({c});
    EXPECT_EQ(c.failure_message.has_value(), report.result.is_error() || report.products.empty());
    for (const std::string& warning : report.warnings) {
      if (c.failure_message) {
        EXPECT_TRUE(contains(*c.failure_message, warning)) << *c.failure_message;
      } else {
        EXPECT_TRUE(contains(xml, "<system-out>")) << xml;
      }
      EXPECT_TRUE(contains(c.details, warning)) << c.details;
      EXPECT_TRUE(contains(xml, markup_escape(warning))) << xml;
    }
  }
}

// The class table: a count and the first warning, and a verdict cell whose colour tells a
// malformed submission from a wrong one and both from one with nothing to grade.
TEST(GradingWarnings, HtmlClassTable) {
  struct Case {
    const char* name;
    const char* cover;
    const char* function;
    const char* cell_class;
  };
  const Case cases[] = {
      {"Correct", worked_cover, worked_function, "cell-correct"},
      {"CorrectWithWarning", unterminated_cover, worked_function, "cell-correct"},
      {"Wrong", wrong_cover, worked_function, "cell-wrong"},
      {"Malformed", short_line_cover, worked_function, "cell-malformed"},
      {"NoCover", "", worked_function, "cell-missing"},
      {"NoFunction", "", "", "cell-missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const folder_report report = report_of(c.name, c.cover, c.function);
    const std::string page = html_page({summary_of(report)}, "", {});
    EXPECT_TRUE(contains(page, std::string("<td class=\"") + c.cell_class + "\">")) << page;
    // The first warning's first words: the row stays one line high.
    const std::string warnings_cell =
        report.warnings.empty() ? "<td>0</td></tr>"
                                : "<td>" + std::to_string(report.warnings.size()) + " &ndash; " +
                                      markup_escape(report.warnings.front().substr(0, 40));
    EXPECT_TRUE(contains(page, warnings_cell)) << page;
    if (!report.warnings.empty() && report.warnings.front().size() > 70) {
      EXPECT_FALSE(contains(page, markup_escape(report.warnings.front()))) << page;
      EXPECT_TRUE(contains(html_section(report, 0), markup_escape(report.warnings.front())));
    }
  }
}

TEST(GradingWarnings, TextSummaryCountsThem) {
  const folder_report report = report_of("f", tab_cover, function_with_blank_line);
  const std::string table = summary_table({summary_of(report)});
  EXPECT_TRUE(contains(table, "  warnings\n")) << table;
  EXPECT_TRUE(contains(table, "  " + std::to_string(report.warnings.size()) + "\n")) << table;
}

}  // namespace
