#include "json_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis.h"

namespace {

std::string json_of(const std::string& output_txt, const std::string& input_txt) {
  submission_files files;
  files.output_txt = output_txt;
  files.input_txt = input_txt;
  analysis_options options;
  options.minimum = false;  // the minimum has tests of its own
  return json_line(analyse("f", files, options));
}

// Hand-worked functions of three variables (a is bit 2) and the whole JSON line for each.
TEST(Analysis, JsonPerCase) {
  struct Case {
    const char* name;
    std::string output_txt, input_txt, json;
  };
  const std::string worked = "0\n1\n5\nx7\n";  // ones 0, 1, 5; don't-care 7
  const Case cases[] = {
      {"WorkedExample", " a' b'   \n    b' c \n", worked,
       R"({"folder":"f","variables":3,"verdict":"success","checker_verdict":"Gratulacje program dziala poprawnie!!!!!!!","lowest_failing_minterm":null,"ones":[0,1,5],"dont_cares":[7],"ones_beyond_table":[],"products":[{"index":0,"pos":0,"abs":1,"line":1,"text":"a'b'","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":true},{"index":1,"pos":1,"abs":4,"line":2,"text":"b'c","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":false}],"removable_together":[],"literals":4,"covered_zeros":[],"uncovered_ones":[],"minimum":null,"warnings":[]})"},
      // a'b'c' loses c' and stays an implicant; b'c is no essential prime: 5 lies in ac too.
      {"NotPrime", " a' b' c'\n    b' c \n", worked,
       R"({"folder":"f","variables":3,"verdict":"success","checker_verdict":"Gratulacje program dziala poprawnie!!!!!!!","lowest_failing_minterm":null,"ones":[0,1,5],"dont_cares":[7],"ones_beyond_table":[],"products":[{"index":0,"pos":0,"abs":0,"line":1,"text":"a'b'c'","literals":3,"covered_zeros":[],"implicant":true,"removable":["c'"],"prime":false,"expands_to":"a'b'","redundant":false,"duplicate_of":null,"essential":false},{"index":1,"pos":1,"abs":4,"line":2,"text":"b'c","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":false}],"removable_together":[],"literals":5,"covered_zeros":[],"uncovered_ones":[],"minimum":null,"warnings":[]})"},
      // a'b'c covers only 1, which two others cover; the copy of a'b' makes both copies
      // redundant.
      {"RedundantAndDuplicate", " a' b'   \n    b' c \n a' b' c \n a' b'   \n", worked,
       R"({"folder":"f","variables":3,"verdict":"success","checker_verdict":"Gratulacje program dziala poprawnie!!!!!!!","lowest_failing_minterm":null,"ones":[0,1,5],"dont_cares":[7],"ones_beyond_table":[],"products":[{"index":0,"pos":0,"abs":1,"line":1,"text":"a'b'","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":true,"duplicate_of":null,"essential":true},{"index":1,"pos":1,"abs":4,"line":2,"text":"b'c","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":false},{"index":2,"pos":1,"abs":0,"line":3,"text":"a'b'c","literals":3,"covered_zeros":[],"implicant":true,"removable":["a'","c"],"prime":false,"expands_to":"b'c","redundant":true,"duplicate_of":null,"essential":false},{"index":3,"pos":0,"abs":1,"line":4,"text":"a'b'","literals":2,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":true,"duplicate_of":0,"essential":true}],"removable_together":[2,3],"literals":9,"covered_zeros":[],"uncovered_ones":[],"minimum":null,"warnings":[]})"},
      // Zero 3 lies in both products; one 0 in neither, and it is lower, so it decides.
      {"CoveredZeroSharedByTwo", "       c \n    b  c \n", worked,
       R"({"folder":"f","variables":3,"verdict":"uncovered_one","checker_verdict":"Blad sa niepokryte jedynki!!!!!!!","lowest_failing_minterm":0,"ones":[0,1,5],"dont_cares":[7],"ones_beyond_table":[],"products":[{"index":0,"pos":1,"abs":6,"line":1,"text":"c","literals":1,"covered_zeros":[3],"implicant":false,"removable":[],"prime":false,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":false},{"index":1,"pos":3,"abs":4,"line":2,"text":"bc","literals":2,"covered_zeros":[3],"implicant":false,"removable":[],"prime":false,"expands_to":null,"redundant":true,"duplicate_of":null,"essential":false}],"removable_together":[],"literals":3,"covered_zeros":[{"minterm":3,"products":[0,1]}],"uncovered_ones":[0],"minimum":null,"warnings":[]})"},
      // The first variable's literal goes too: a' alone is removable (b'c' covers only ones).
      {"FirstLiteralRemovable", " a' b' c'\n", "0\n4\n",
       R"({"folder":"f","variables":3,"verdict":"uncovered_one","checker_verdict":"Blad sa niepokryte jedynki!!!!!!!","lowest_failing_minterm":4,"ones":[0,4],"dont_cares":[],"ones_beyond_table":[],"products":[{"index":0,"pos":0,"abs":0,"line":1,"text":"a'b'c'","literals":3,"covered_zeros":[],"implicant":true,"removable":["a'"],"prime":false,"expands_to":"b'c'","redundant":false,"duplicate_of":null,"essential":false}],"removable_together":[],"literals":3,"covered_zeros":[],"uncovered_ones":[4],"minimum":null,"warnings":[]})"},
      {"NoVariables", "\n", "0\n",
       R"({"folder":"f","variables":0,"verdict":"success","checker_verdict":"Gratulacje program dziala poprawnie!!!!!!!","lowest_failing_minterm":null,"ones":[0],"dont_cares":[],"ones_beyond_table":[],"products":[{"index":0,"pos":0,"abs":0,"line":1,"text":"1","literals":0,"covered_zeros":[],"implicant":true,"removable":[],"prime":true,"expands_to":null,"redundant":false,"duplicate_of":null,"essential":true}],"removable_together":[],"literals":0,"covered_zeros":[],"uncovered_ones":[],"minimum":null,"warnings":["output.txt line 1: 0 characters make no variable (each takes three), so every character is read as a product of its own"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(json_of(c.output_txt, c.input_txt), c.json);
  }
}

// Records are taken by position: after a short line each product shows the line it came from.
TEST(Analysis, LinesOfShiftedRecords) {
  submission_files files;
  files.output_txt = " a  b \n a \n a  b \n a  b \n";  // line 2 is three characters short
  files.input_txt = "3\n";
  analysis_options options;
  options.minimum = false;
  const folder_report report = analyse("f", files, options);
  ASSERT_EQ(report.products.size(), 4u);
  EXPECT_EQ(report.products[1].line, 2u);
  EXPECT_EQ(report.products[2].line, 3u);  // starts inside line 3, taken from line 3 and 4
  EXPECT_EQ(report.products[3].line, 4u);
}

TEST(Analysis, TooManyVariablesLeavesEveryListEmpty) {
  submission_files files;
  files.output_txt = std::string(51, ' ') + "\n";
  files.input_txt = "1\n";
  const folder_report report = analyse("f", files, analysis_options{});
  EXPECT_EQ(report.variables, 17u);
  EXPECT_EQ(report.result.kind, verdict_kind::too_many_variables);
  EXPECT_TRUE(report.products.empty() && report.ones.empty() && report.uncovered_ones.empty());
  EXPECT_EQ(report.literals, 0u);
  EXPECT_FALSE(report.minimum.has_value());
}

TEST(Analysis, OneBeyondTheTableHasNoMinimum) {
  submission_files files;
  files.output_txt = " a' b'   \n    b' c \n";
  files.input_txt = "0\n1\n5\n9\n9\n65545\nx12\n";  // 65545 wraps to 9
  const folder_report report = analyse("f", files, analysis_options{});
  EXPECT_EQ(report.ones_beyond_table, (std::vector<std::uint32_t>{9}));
  EXPECT_EQ(report.result.kind, verdict_kind::uncovered_one);
  EXPECT_FALSE(report.result.lowest_failing.has_value());
  EXPECT_TRUE(report.uncovered_ones.empty());
  EXPECT_FALSE(report.minimum.has_value());
}

}  // namespace

namespace {

// The minimum as the JSON line gives it: fewest products, then literals, with a checkable bound.
TEST(Analysis, MinimumOfTheWorkedExample) {
  submission_files files;
  files.output_txt = " a' b' c'\n    b' c \n a' b' c \n";
  files.input_txt = "0\n1\n5\nx7\n";
  const std::string json = json_line(analyse("f", files, analysis_options{}));
  EXPECT_NE(json.find(R"("minimum":{"products":2,"literals":4,"proven":true,"lower_bound":2,)"
                      R"("cover":["a'b'","b'c"],"independent_ones":[0,5],)"),
            std::string::npos)
      << json;
}

TEST(Analysis, NoOnesNeedNoProducts) {
  submission_files files;
  files.output_txt = " a  b \n";
  files.input_txt = "x3\n";
  const folder_report report = analyse("f", files, analysis_options{});
  ASSERT_TRUE(report.minimum.has_value());
  EXPECT_EQ(report.minimum->products, 0u);
  EXPECT_EQ(report.minimum->literals, 0u);
  EXPECT_TRUE(report.minimum->proven);
  EXPECT_TRUE(report.minimum->cover.empty());
}

// Copies among thousands of 16-variable products (more masks than one pass of the sort
// distinguishes): each product names the first earlier one with the same masks, checked
// against a plain map of the masks seen; every copy is also redundant.
TEST(Analysis, CopiesAmongManyProducts) {
  std::string output;
  std::map<std::pair<unsigned, unsigned>, std::size_t> first_of;
  std::vector<std::optional<std::size_t>> expected;
  for (unsigned i = 0; i < 5000; ++i) {
    const unsigned k = (i * 2654435761u) % 1700;  // masks repeat, out of order
    const unsigned abs = (k * 7919u) & 0xF0F3u;
    const unsigned pos = (k * 104729u) & ~abs & 0xFFFFu;
    for (unsigned bit = 16; bit-- > 0;) {
      const char letter = static_cast<char>('a' + (15 - bit));
      output += (abs >> bit) & 1 ? std::string("   ")
                                 : std::string(" ") + letter + ((pos >> bit) & 1 ? ' ' : '\'');
    }
    output += '\n';
    const auto [at, added] = first_of.emplace(std::make_pair(pos, abs), i);
    expected.push_back(added ? std::nullopt : std::optional<std::size_t>(at->second));
  }
  submission_files files;
  files.output_txt = output;
  files.input_txt = "0\n1\n65535\n";
  analysis_options options;
  options.minimum = false;
  const folder_report report = analyse("f", files, options);
  ASSERT_EQ(report.products.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const product_report p = report.products[i];
    EXPECT_EQ(p.duplicate_of, expected[i]) << "product " << i;
    if (p.duplicate_of) {
      EXPECT_TRUE(p.redundant) << "product " << i;
    }
  }
}

}  // namespace

namespace {

// Covered zeros among many products that cover many zeros each: the count per zero, the first
// products and their count kept for the zeros a report lists, and in the JSON line every product of
// every zero (more pairs than the JSON writer places at once, so it works in several blocks), each
// against a walk over every product.
TEST(Analysis, CoveredZerosAgainstEveryProduct) {
  constexpr unsigned n = 10;
  std::mt19937 random(7);
  std::string output;
  std::vector<std::pair<unsigned, unsigned>> masks;  // (pos, abs)
  for (unsigned i = 0; i < 12000; ++i) {
    unsigned pos = 0, abs = 0;
    std::string line;
    for (unsigned bit = n; bit-- > 0;) {
      const char letter = static_cast<char>('a' + (n - 1 - bit));
      const unsigned pick = i % 5 == 0 ? 2 : random() % 4;  // every fifth product is 1
      if (pick >= 2) {
        abs |= 1u << bit;
        line += "   ";
      } else {
        pos |= pick << bit;
        line += std::string(" ") + letter + (pick ? ' ' : '\'');
      }
    }
    output += line + "\n";
    masks.emplace_back(pos, abs);
  }
  std::string input;
  for (unsigned m = 0; m < (1u << n); ++m) {
    if (random() % 2) input += std::to_string(m) + "\n";
  }
  submission_files files;
  files.output_txt = output;
  files.input_txt = input;
  analysis_options options;
  options.minimum = false;
  const folder_report report = analyse("f", files, options);

  std::vector<bool> one(1u << n);
  for (const std::uint32_t m : report.ones) one[m] = true;
  nlohmann::json expected = nlohmann::json::array();
  for (unsigned m = 0; m < (1u << n); ++m) {
    if (one[m]) continue;
    std::vector<std::size_t> products;
    for (std::size_t i = 0; i < masks.size(); ++i) {
      if ((m & ~masks[i].second) == masks[i].first) products.push_back(i);
    }
    if (!products.empty()) expected.push_back({{"minterm", m}, {"products", products}});
  }
  ASSERT_EQ(report.covered_zeros.size(), expected.size());
  const std::vector<std::size_t> counts = report.products.zero_coverer_counts();
  std::size_t pairs = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const covered_zero& z = report.covered_zeros[k];
    const auto& all = expected[k]["products"];
    pairs += all.size();
    EXPECT_EQ(z.minterm, expected[k]["minterm"]);
    EXPECT_EQ(counts[z.minterm], all.size()) << "zero " << z.minterm;
    const bool listed = k < covered_zero::products_kept;
    EXPECT_EQ(z.product_count, listed ? all.size() : 0) << "zero " << z.minterm;
    EXPECT_EQ(
        z.products,
        std::vector<std::size_t>(
            all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(
                                           listed ? covered_zero::products_kept : 0, all.size()))));
  }
  EXPECT_GT(pairs, std::size_t{1} << 20);
  const nlohmann::json line = nlohmann::json::parse(json_line(report));
  EXPECT_TRUE(line["covered_zeros"] == expected);
}

}  // namespace

namespace {

// Line numbers as the list keeps them (a byte per step, a whole line every 16th product and
// where a step does not fit in a byte): products that start on the lines they follow, then
// several on one line, steps of every size and a first product that is not on line 1.
TEST(Analysis, LineNumbersOfEveryStep) {
  for (const std::uint64_t first : {std::uint64_t{1}, std::uint64_t{7}}) {
    SCOPED_TRACE(first);
    std::vector<std::uint64_t> lines;
    for (std::uint64_t i = 0; i < 40; ++i) lines.push_back(first + i);
    const std::uint64_t steps[] = {0, 0, 1, 254, 255, 256, 0, 100000, 1, 0, 5000000000u, 3};
    for (const std::uint64_t step : steps) {
      for (int repeat = 0; repeat < 7; ++repeat) lines.push_back(lines.back() + step);
    }
    product_list products;
    products.set_variables(1);
    for (const std::uint64_t line : lines) products.add(0, 1, line);
    ASSERT_EQ(products.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(products.line(i), lines[i]) << i;
  }
}

}  // namespace
