// Each output form says the files' form before the failures it causes, and gives the reading
// as a person would beside the verdict.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "html_report.h"
#include "json_report.h"
#include "report_of.h"
#include "text_report.h"

namespace {

TEST(FormFirstRender, WarningsAndIntendedReadingBeforeTheFailures) {
  const folder_report report = report_of("f", " A' B'   \n    B' C \n", worked_function);
  const std::string intended = "read line by line (2 products, 4 literals), this cover is correct";
  struct form {
    const char* name;
    std::string text;
    const char* warnings;
    const char* failures;
  };
  const form forms[] = {
      {"text", text_report(report, false), "  warnings:\n", "  covered zeros:\n"},
      {"html", html_section(report, 0), "<h3>Warnings about the files' form</h3>",
       "<h3>Failing minterms</h3>"},
  };
  for (const form& f : forms) {
    SCOPED_TRACE(f.name);
    const std::size_t warnings = f.text.find(f.warnings);
    const std::size_t reading = f.text.find(intended);
    const std::size_t failures = f.text.find(f.failures);
    ASSERT_NE(failures, std::string::npos);
    EXPECT_LT(warnings, reading);
    EXPECT_LT(reading, failures);
  }
  const nlohmann::json json = nlohmann::json::parse(json_line(report));
  EXPECT_EQ(json["verdict"], "covered_zero");
  EXPECT_EQ(json["intended"], nlohmann::json::parse(R"({"verdict": "success", "variables": 3,
      "products": 2, "literals": 4, "correct": true, "minimal": null})"));
  // A well-formed file has no such key.
  EXPECT_FALSE(nlohmann::json::parse(json_line(report_of("f", worked_cover, worked_function)))
                   .contains("intended"));
}

}  // namespace
