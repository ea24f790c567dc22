// Our files -> PLA -> our reader: the same tables, and the same analysis when the report works
// from the PLA files instead of output.txt and input.txt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "file_text.h"
#include "json_report.h"
#include "pla_file.h"
#include "pla_text.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file_if_there;

struct text_submission {
  std::string name;
  std::optional<std::string> output_txt, input_txt;
};

// Hand-made submissions and every end-to-end case.
std::vector<text_submission> submissions() {
  std::vector<text_submission> all = {
      {"WorkedExample", " a' b'   \n    b' c \n", "0\n1\n5\nx7\n"},
      {"CoveredZeroAndCopies", " a  b'   \n a  b'   \n       c \n", "x0\n3\n4\n5\nx6\n"},
      {"FourVariables", " a' b' c' d'\n a        d \n    b  c    \n", "0\n9\n11\n13\n15\nx6\nx7\n"},
      {"SixteenVariables",
       std::string(48, ' ') + "\n" + " a  b  c  d  e  f  g  h  i  j  k  l  m  n  o  p'\n",
       "65534\nx1\nx65535\n"},
      {"EmptyCover", "", "2\n"},
  };
  for (const fs::directory_entry& entry : fs::directory_iterator(E2E_CASES_DIR)) {
    all.push_back({entry.path().filename().string(),
                   read_file_if_there(entry.path() / "output.txt"),
                   read_file_if_there(entry.path() / "input.txt")});
  }
  return all;
}

folder_report analysed(const text_submission& s, const decoded_parts& decoded = {}) {
  analysis_options options;
  options.minimum = false;
  return analyse("f", {s.output_txt, s.input_txt, false, "input.txt"}, decoded, options);
}

std::vector<std::uint32_t> where(const std::vector<std::uint8_t>& flags) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t m = 0; m < flags.size(); ++m) {
    if (flags[m]) out.push_back(m);
  }
  return out;
}

// The report's JSON without what depends on the files' form: warnings and line numbers.
nlohmann::json without_form(const folder_report& report) {
  nlohmann::json json = nlohmann::json::parse(json_line(report));
  json.erase("warnings");
  json.erase("intended");  // a reading of output.txt's form, which a PLA cover has not
  for (auto& product : json["products"]) product.erase("line");
  return json;
}

TEST(PlaRoundTrip, TablesAndAnalysisSurviveTheTrip) {
  int compared = 0;
  for (const text_submission& s : submissions()) {
    SCOPED_TRACE(s.name);
    const folder_report report = analysed(s);
    // Beyond 16 variables there is no table; ones beyond the table have no place in a PLA.
    if (report.result.kind == verdict_kind::too_many_variables ||
        !report.ones_beyond_table.empty()) {
      continue;
    }
    const auto n = static_cast<unsigned>(report.variables);
    std::vector<cube> cubes;
    for (const product_report& p : report.products) cubes.push_back({p.pos, p.abs});

    const boolean_function f = pla_function(
        read_pla(pla_text_of_function(n, report.ones, report.dont_cares, "function"), "f.pla"), 0);
    EXPECT_EQ(f.variables, n);
    EXPECT_EQ(where(f.one), report.ones);
    EXPECT_EQ(where(f.dont_care), report.dont_cares);

    const pla_cover cover =
        pla_cover_of(read_pla(pla_text_of_cover(n, cubes, "cover\nof f"), "c.pla"), 0);
    EXPECT_EQ(cover.variables, n);
    ASSERT_EQ(cover.cubes.size(), cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i) {
      EXPECT_EQ(cover.cubes[i].pos, cubes[i].pos);
      EXPECT_EQ(cover.cubes[i].abs, cubes[i].abs);
      EXPECT_EQ(cover.lines[i], (n == 0 ? 8u : 9u) + i);  // two comment and six header lines first
    }

    // Both parts from PLA: the same verdict and the same explanation.
    decoded_parts decoded;
    decoded.cover = cover;
    decoded.function = f;
    const folder_report from_pla = analysed(s, decoded);
    EXPECT_EQ(from_pla.cover_file, "output.pla");
    EXPECT_EQ(from_pla.warnings, std::vector<std::string>{});
    EXPECT_EQ(without_form(from_pla), without_form(report));
    ++compared;
  }
  EXPECT_GT(compared, 10);
}

// A PLA function of another input count fills the table as input.txt listing the same minterms
// would: ones beyond the cover's table make it wrong, and a warning says why.
TEST(PlaRoundTrip, FunctionOfOtherInputCount) {
  const text_submission s{"Wider", " a' b'\n", std::nullopt};
  decoded_parts decoded;
  decoded.function = pla_function(read_pla(".i 3\n00- 1\n110 1\n111 -\n", "f.pla"), 0);
  decoded.function_name = "f.pla";
  const folder_report report = analysed(s, decoded);
  EXPECT_EQ(report.variables, 2u);
  EXPECT_EQ(report.ones, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(report.ones_beyond_table, (std::vector<std::uint32_t>{6}));
  EXPECT_EQ(report.result.kind, verdict_kind::uncovered_one);
  EXPECT_EQ(report.warnings,
            std::vector<std::string>{"f.pla: 3 inputs, but the cover has 2 variables"});
}

}  // namespace
