#include "score_sheet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gradescope.h"
#include "report_of.h"

namespace {

// Reads CSV as RFC 4180 has it: records of fields, a quoted field holding anything, its
// quotes doubled. Fails the test on anything else.
std::vector<std::vector<std::string>> parsed_csv(const std::string& text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  for (std::size_t at = 0; at < text.size();) {
    std::string& field = records.back().back();
    if (text[at] == '"' && field.empty()) {
      for (++at;; ++at) {
        if (at >= text.size()) {
          ADD_FAILURE() << "unclosed quote";
          return records;
        }
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        field += text[at];
      }
    }
    if (at >= text.size()) break;
    if (text[at] == ',') {
      records.back().emplace_back();
      ++at;
    } else if (text.compare(at, 2, "\r\n") == 0) {
      records.emplace_back(1);
      at += 2;
    } else if (text[at] == '"' || text[at] == '\r' || text[at] == '\n') {
      ADD_FAILURE() << "a bare quote or line break at byte " << at;
      return records;
    } else {
      field += text[at++];
    }
  }
  if (records.back() == std::vector<std::string>(1)) records.pop_back();  // after the last CR LF
  return records;
}

TEST(ScoreSheet, OddFolderNamesComeBackAsGiven) {
  struct Row {
    const char* name;
    std::string folder, read_back;
  };
  const Row rows[] = {
      {"Plain", "class/ann", "class/ann"},
      {"Comma", "smith, john", "smith, john"},
      {"Quotes", "the \"best\" one", "the \"best\" one"},
      {"LineFeed", "two\nlines", "two\nlines"},
      {"CrLf", "two\r\nlines", "two\r\nlines"},
      {"ControlBytes", "tab\there\x1b[31mred\x7f", "tab\there\x1b[31mred\x7f"},
      {"Blanks", " padded ", " padded "},
      {"Utf8", "J\xC3\xBCrgen \xE6\x97\xA5", "J\xC3\xBCrgen \xE6\x97\xA5"},
      {"NotUtf8", "caf\xE9", "caf\xEF\xBF\xBD"},
      // A spreadsheet would run these as formulas: a leading ' keeps them text.
      {"Formula", "=1+2", "'=1+2"},
      {"Plus", "+1", "'+1"},
      {"Minus", "-2+3", "'-2+3"},
      {"At", "@SUM(A1)", "'@SUM(A1)"},
      {"Tab", "\t=1", "'\t=1"},
      {"CarriageReturn", "\r=1", "'\r=1"},
      {"FormulaInside", "a=1+2", "a=1+2"},
      // Overlong forms of '/' in two, three and four bytes: each byte is replaced.
      {"OverlongUtf8",
       "a\xC0\xAF"
       "b\xE0\x80\xAF"
       "c\xF0\x80\x80\xAF",
       "a"
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "c"
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool readable : {true, false}) {
      folder_report report = report_of(row.folder, worked_cover, worked_function);
      if (!readable) report.folder_error = "cannot be read";
      const auto records =
          parsed_csv(score_sheet_header() + score_sheet_row(report, default_weights));
      ASSERT_EQ(records.size(), 2u);
      ASSERT_EQ(records[1].size(), records[0].size());
      EXPECT_EQ(records[1][0], row.read_back);
    }
  }
}

TEST(ScoreSheet, HeaderAndRows) {
  folder_report right = report_of("right", not_prime_cover, worked_function);
  right.minimum = minimum_of(2, 4, true);
  folder_report gone;
  gone.folder = "gone";
  gone.folder_error = "gone: no such folder";
  EXPECT_EQ(
      score_sheet_header() + score_sheet_row(right, default_weights) +
          score_sheet_row(gone, default_weights) +
          score_sheet_row(report_of("none", "", worked_function), default_weights),
      "folder,score,maximum,correct_points,prime_points,irredundant_points,products_points,"
      "literals_points,form_points,verdict,products,literals,minimum_products,minimum_literals,"
      "minimum_proven,warnings,first_warning,error\r\n"
      "right,80,100,60,0,10,10,0,,success,2,5,2,4,yes,0,,\r\n"
      "gone,0,100,0,0,0,0,0,,unreadable,,,,,,0,,gone: no such folder\r\n"
      "none,0,100,0,0,0,0,0,,empty cover,0,0,,,,2,output.txt: the file is empty,\r\n");
}

// For every kind of folder and several weights, the sheet's points are Gradescope's, to the
// character.
TEST(ScoreSheet, PointsAreGradescopes) {
  std::vector<folder_report> reports = {
      report_of("minimal", worked_cover, worked_function),
      report_of("not-prime", not_prime_cover, worked_function),
      report_of("wrong", wrong_cover, worked_function),
      report_of("empty", "", worked_function),
      report_of("not-proven", not_prime_cover, worked_function),
      report_of("no-minimum", not_prime_cover, worked_function),
  };
  for (std::size_t i = 0; i < 4; ++i) reports[i].minimum = minimum_of(2, 4, true);
  reports[4].minimum = minimum_of(1, 3, false);
  folder_report gone;
  gone.folder = "gone";
  gone.folder_error = "gone: no such folder";
  reports.push_back(gone);
  for (const char* text : {"correct=60", "correct=100,prime=0,irredundant=0,products=0,literals=0",
                           "prime=2.5,products=7.25,literals=0.1", "correct=50,form=10"}) {
    SCOPED_TRACE(text);
    std::string error;
    const criterion_weights weights = *parse_weights(text, error);
    for (const folder_report& report : reports) {
      SCOPED_TRACE(report.folder);
      const auto results = nlohmann::json::parse(gradescope_json(report, weights));
      const auto row = parsed_csv(score_sheet_row(report, weights)).at(0);
      EXPECT_EQ(row[1], results["score"].dump());
      for (std::size_t k = 0; k < all_criteria.size(); ++k) {
        EXPECT_EQ(row[3 + k], results["tests"][k]["score"].dump());
      }
      const std::string form = row[3 + all_criteria.size()];
      if (form_apart(weights)) {
        EXPECT_EQ(form, results["tests"][all_criteria.size()]["score"].dump());
      } else {
        EXPECT_EQ(form, "");
      }
    }
  }
}

}  // namespace
