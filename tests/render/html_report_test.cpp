#include "html_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "karnaugh_svg.h"
#include "report_of.h"
#include "text_report.h"

namespace {

// Blocks of products on maps of two to six variables; groups across an edge come in pieces.
TEST(KarnaughSvg, ProductBlocks) {
  struct Case {
    const char* name;
    unsigned variables;
    cube product;
    std::vector<map_block> blocks;
  };
  // Masks: pos has a bit for each plain variable, abs for each absent one; a is the top bit.
  const Case cases[] = {
      {"Minterm", 3, {5, 0}, {{0, 1, 1, 1, 1, false, false}}},          // ab'c: row 1, column 01
      {"WholeRow", 3, {4, 3}, {{0, 1, 0, 1, 4, false, false}}},         // a
      {"AdjacentColumns", 3, {1, 6}, {{0, 0, 1, 2, 2, false, false}}},  // c: columns 01 11
      // a'c' of three variables: columns 00 and 10 of row 0, two pieces at the edges.
      {"WrapsColumns", 3, {0, 2}, {{0, 0, 0, 1, 1, false, true}, {0, 0, 3, 1, 1, false, true}}},
      // b'd' of four variables: the four corners.
      {"FourCorners",
       4,
       {0, 10},
       {{0, 0, 0, 1, 1, true, true},
        {0, 0, 3, 1, 1, true, true},
        {0, 3, 0, 1, 1, true, true},
        {0, 3, 3, 1, 1, true, true}}},
      // e of five variables: columns 01 11 in both maps (a = 0 and a = 1).
      {"AcrossMaps", 5, {1, 30}, {{0, 0, 1, 4, 2, false, false}, {1, 0, 1, 4, 2, false, false}}},
      // b' of six variables (ab select the map): the maps ab = 00 and ab = 10, the first and
      // the last of the Gray order.
      {"SixVariablesOuterWrap",
       6,
       {0, 47},
       {{0, 0, 0, 4, 4, false, false}, {3, 0, 0, 4, 4, false, false}}},
      {"NoVariables", 0, {0, 0}, {{0, 0, 0, 1, 1, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(product_blocks(c.variables, c.product), c.blocks);
  }
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// The page of a wrong cover: one cell per minterm in each map, failing cells outlined, one
// group per product, text escaped, and nothing that would be fetched or run.
TEST(HtmlReport, PageOfAWrongCover) {
  folder_report report = report_of("<wrong> & \xFF", wrong_cover, worked_function);
  report.minimum = minimum_of(2, 4, true);
  report.minimum->cover = {{0, 1}, {1, 4}};  // a'b' + b'c
  const std::string page = html_page({summary_of(report)}, "", {html_section(report, 0)});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(count(page, "<svg "), 2u);
  EXPECT_EQ(count(page, "class=\"cell\" data-map=\"cover\""), 8u);
  EXPECT_EQ(count(page, "class=\"cell\" data-map=\"minimum\""), 8u);
  EXPECT_EQ(count(page, "<rect class=\"fail\""), 2u);  // zero 3 covered, one 0 not
  EXPECT_EQ(count(page, "<g class=\"group\""), 3u);    // c; a'b' and b'c in the minimum
  EXPECT_NE(page.find("<h2>&lt;wrong&gt; &amp; \xEF\xBF\xBD</h2>"), std::string::npos);
  EXPECT_EQ(page.find("<wrong>"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("href=\"http"), std::string::npos);
  EXPECT_EQ(page.find("url(http"), std::string::npos);
}

// Each folder's section gives its score and every criterion's points, under the run's weights
// (the form as a test of its own when weighed apart), as the class table's score.
TEST(HtmlReport, SectionGivesScoreAndEveryCriterionsPoints) {
  criterion_weights apart = default_weights;
  apart[form_weight] = 20;
  const struct {
    const char* cover;
    criterion_weights weights;
    std::vector<std::string> rows;
  } cases[] = {
      {worked_cover,
       default_weights,
       {"<tr class=\"passed\"><td>cover correct</td><td>60</td><td>60</td>",
        "<td>as few literals as the minimum</td><td>10</td><td>10</td>",
        "<tr><th>score</th><th>100</th><th>100</th>"}},
      {not_prime_cover,
       default_weights,
       {"<tr class=\"passed\"><td>cover correct</td><td>60</td><td>60</td>",
        "<tr class=\"failed\"><td>every product prime</td><td>0</td><td>10</td>",
        "<tr><th>score</th><th>80</th><th>100</th>"}},
      {wrong_cover,
       apart,
       {"<tr class=\"failed\"><td>cover correct</td><td>0</td><td>60</td>",
        "<tr class=\"passed\"><td>files well-formed</td><td>20</td><td>20</td>",
        "<tr><th>score</th><th>20</th><th>120</th>"}},
  };
  for (const auto& c : cases) {
    folder_report report = report_of("f", c.cover, worked_function);
    report.minimum = minimum_of(2, 4, true);
    const std::string section = html_section(report, 0, answer::shown, c.weights);
    EXPECT_EQ(count(section, "<tr class=\""), c.weights[form_weight] < 0 ? 5u : 6u);
    for (const std::string& row : c.rows) {
      EXPECT_NE(section.find(row), std::string::npos) << row << "\n" << section;
    }
  }
}

// One function for every folder: its minimum once at the top, and a section with the same
// minimum gives only its counts; a section with another minimum keeps its own.
TEST(HtmlReport, SharedMinimumOnceAtTheTop) {
  folder_report first = report_of("first", worked_cover, worked_function);
  first.minimum = minimum_of(2, 4, true);
  first.minimum->cover = {{0, 1}, {1, 4}};  // a'b' + b'c
  folder_report other = first;
  other.minimum->cover = {{1, 4}, {0, 1}};
  const std::string top = html_shared_minimum(first, "f.txt");
  EXPECT_NE(top.find("<h2>The minimum of f.txt, every folder's function</h2>"), std::string::npos);
  EXPECT_NE(top.find("a minimum cover: a'b' + b'c (2 products, 4 literals)"), std::string::npos);
  EXPECT_EQ(count(top, "class=\"cell\" data-map=\"minimum\""), 8u);
  ASSERT_TRUE(same_minimum(first, first));
  ASSERT_FALSE(same_minimum(first, other));
  const std::string named = html_section(first, 0, answer::shown, default_weights, true);
  EXPECT_EQ(count(named, "data-map=\"minimum\""), 0u);
  EXPECT_EQ(named.find("a minimum cover"), std::string::npos);
  EXPECT_NE(named.find("a cover with 2 products and 4 literals exists"), std::string::npos);
  EXPECT_NE(named.find("href=\"#shared-minimum\""), std::string::npos);
  const std::string own = html_section(other, 1);
  EXPECT_NE(own.find("a minimum cover: b'c + a'b'"), std::string::npos);
  const std::string page = html_page({summary_of(first), summary_of(other)}, "", {named, own}, top);
  EXPECT_LT(page.find("id=\"shared-minimum\""), page.find("<table class=\"summary\""));
}

// Seven and eight variables: one four-variable map per value of the first ones, four to a row
// (so the page stays as wide as for six); nine get no map.
TEST(HtmlReport, MapsUpToEightVariables) {
  const struct {
    const char* cover;
    const char* function;
    std::size_t cells, titles;
    const char* last_title;  // the last map's values of the first variables, and its place
  } cases[] = {
      {" a  b  c  d  e  f  g \n", "127\n", 128, 8, "y=\"244\">abc=100</text>"},
      {" a  b  c  d  e  f  g  h \n", "255\n", 256, 16, "y=\"704\">abcd=1000</text>"},
      {" a  b  c  d  e  f  g  h  i \n", "511\n", 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    const std::string section = html_section(report_of("wide", c.cover, c.function), 0);
    EXPECT_EQ(count(section, "class=\"cell\" data-map=\"cover\""), c.cells) << c.cover;
    EXPECT_EQ(count(section, "<text class=\"title\""), c.titles) << c.cover;
    if (c.last_title) {
      EXPECT_NE(section.find(c.last_title), std::string::npos) << section;
      EXPECT_NE(section.find("width=\"888\""), std::string::npos) << c.cover;  // 4 maps across
    } else {
      EXPECT_NE(section.find("maps are drawn for up to 8 variables"), std::string::npos);
    }
  }
}

// The class table and the text summary give each folder's score and how its cover stands against
// the minimum; a correct cover over the minimum has a colour of its own.
TEST(HtmlReport, ClassTableScoresAndMarkers) {
  struct Case {
    const char* name;
    const char* cover;
    std::size_t products, literals;
    const char* cell_class;
    const char* score;
    const char* marker;
  };
  const Case cases[] = {
      {"Minimal", worked_cover, 2, 4, "cell-correct", "100", "minimal"},
      {"LiteralOver", not_prime_cover, 2, 4, "cell-over", "80", "1 literal over"},
      {"Wrong", wrong_cover, 2, 4, "cell-wrong", "0", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_report report = report_of(c.name, c.cover, worked_function);
    report.minimum = minimum_of(c.products, c.literals, true);
    const summary_row row = summary_of(report);
    const std::string page = html_page({row}, "", {});
    EXPECT_NE(page.find(std::string("<td class=\"") + c.cell_class + "\">"), std::string::npos);
    EXPECT_NE(page.find(std::string("</td><td>") + c.score + "</td><td>"), std::string::npos);
    EXPECT_NE(page.find(std::string("<td class=\"marker\">") + c.marker + "</td>"),
              std::string::npos);
    const std::string table = summary_table({row});
    EXPECT_EQ(table.find("folder"), table.find('\n') + 1);
    EXPECT_NE(table.find(std::string("  ") + c.score + "  "), std::string::npos) << table;
    EXPECT_NE(table.find(std::string("  ") + c.marker + "  "), std::string::npos) << table;
  }
}

// No product's colour is the red of a failing cell (hue 0, and its neighbours).
TEST(KarnaughSvg, ProductColoursAreNotRed) {
  for (std::size_t k = 0; k < 200; ++k) {
    const std::string colour = colour_of(k);
    const int hue = std::stoi(colour.substr(colour.find('(') + 1));
    EXPECT_TRUE(hue >= 30 && hue <= 330) << k << " " << colour;
  }
}

// A folder without a cover file has no number of variables, so no map.
TEST(HtmlReport, NoMapWithoutACover) {
  const std::string section = html_section(report_of("empty", "", worked_function), 0);
  EXPECT_EQ(section.find("<svg"), std::string::npos);
  EXPECT_NE(section.find("<td>-</td>"), std::string::npos);
}

}  // namespace
