// The files' form said first: the likely cause of a malformed cover, the one headline that
// replaces the failures when the function has another variable count, and the cover read as a
// person would beside the checker's verdict.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis.h"
#include "explanation.h"
#include "report_of.h"

namespace {

bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

folder_report with_minimum(const std::string& output_txt) {
  submission_files files;
  files.output_txt = output_txt;
  files.input_txt = std::string(worked_function);
  return analyse("f", files, analysis_options{});
}

constexpr const char* stripped_cause = "Likely cause: an editor stripped the trailing blanks";

TEST(FormFirst, StrippedTrailingBlanksAreNamedAsTheCause) {
  struct row {
    const char* cover;
    bool named;
  };
  const row rows[] = {
      {" a' b'\n    b' c\n", true},      // the worked cover, trimmed
      {" a  b  c\n a' b' c'\n", true},   // the first line sets 2 variables; the second is long
      {"       c\n a' b' c'\n", true},   // a line of only a last variable
      {" a' b'   \n    b' c\n", true},   // one line trimmed among well-formed ones
      {" a'b' c \n    b' c \n", false},  // a character missing inside the line
      {" a' b'\n    b' c\n\n", true},    // an empty last line is a cause of its own
      {" a' b'\t\n    b' c\n", false},   // a tab is its own cause
      {" a' b'  \n    b' c \n", false},  // one blank short, ending in a blank
  };
  for (const row& r : rows) {
    const folder_report report = report_of("f", r.cover, worked_function);
    EXPECT_EQ(any_contains(report.warnings, stripped_cause), r.named) << r.cover;
  }
}

TEST(FormFirst, OtherVariableCountIsOneHeadlineInPlaceOfTheFailures) {
  submission_files files;
  files.output_txt = std::string(" a  b  c \n a' b'   \n");
  decoded_parts decoded;
  boolean_function f{4, std::vector<std::uint8_t>(16), std::vector<std::uint8_t>(16)};
  for (const std::uint32_t m : {1u, 6u, 9u, 12u, 15u}) f.one[m] = 1;
  decoded.function = f;
  analysis_options options;
  options.minimum = false;
  const folder_report report = analyse("f", files, decoded, options);
  ASSERT_TRUE(report.function_variables.has_value());
  EXPECT_EQ(*report.function_variables, 4u);
  const explanation_lines lines = failure_lines(report);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text,
            "the cover has 3 variables and the function (input.pla) 4 inputs: read over the "
            "cover's variables, 6 minterms fail, not listed here; write the cover over 4 "
            "variables");

  // The same counts: no headline, the failures listed as before.
  f.variables = 3;
  f.one.resize(8);
  f.dont_care.resize(8);
  decoded.function = f;
  const folder_report same = analyse("f", files, decoded, options);
  EXPECT_FALSE(same.function_variables.has_value());
  EXPECT_TRUE(variable_mismatch_lines(same).empty());
  EXPECT_FALSE(failure_lines(same).empty());
}

// The four ways a correct cover gets malformed most often, each read as intended: correct and
// minimal, while the verdict stays the checker's.
TEST(FormFirst, MalformedCorrectCoverReadAsIntended) {
  struct row {
    const char* kind;
    const char* cover;
    bool checker_success;
    const char* statement;
  };
  const char* from_form =
      "read line by line (2 products, 4 literals), this cover is correct and minimal: the "
      "failures come from the file's form alone";
  const row rows[] = {
      {"a line one character short", " a' b'  \n    b' c \n", false, from_form},
      {"stripped trailing blanks", " a' b'\n    b' c\n", false, from_form},
      {"upper-case letters", " A' B'   \n    B' C \n", false, from_form},
      {"a blank last line", " a' b'   \n    b' c \n\n", true,
       "read line by line (2 products, 4 literals), this cover is correct and minimal: its form "
       "changes nothing in the verdict"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind);
    const folder_report report = with_minimum(r.cover);
    EXPECT_EQ(report.result.kind == verdict_kind::success, r.checker_success);
    ASSERT_NE(report.intended, nullptr);
    EXPECT_EQ(report.intended->result.kind, verdict_kind::success);
    EXPECT_EQ(report.intended->products.size(), 2u);
    EXPECT_EQ(report.intended->literals, 4u);
    EXPECT_TRUE(report.intended->warnings.empty());
    EXPECT_EQ(intended_statement(report), r.statement);
  }
}

TEST(FormFirst, IntendedReadingOnlyForAMalformedCover) {
  // Well-formed: nothing to read again.
  EXPECT_EQ(with_minimum(worked_cover).intended, nullptr);
  // Malformed and wrong all the same: said so.
  const folder_report wrong = with_minimum("       C \n");
  ASSERT_NE(wrong.intended, nullptr);
  EXPECT_EQ(intended_statement(wrong),
            "read line by line (1 product, 1 literal), this cover is still wrong (uncovered one): "
            "either its form is not its only fault, or it means what this reading does not see");
  // Malformed and correct but larger than the minimum.
  EXPECT_EQ(intended_statement(with_minimum(" A' B' C'\n    B' C \n")),
            "read line by line (2 products, 5 literals), this cover is correct but not minimal: "
            "the failures come from the file's form alone");
}

}  // namespace
