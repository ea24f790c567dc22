#include "html_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "karnaugh_svg.h"
#include "report_of.h"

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

TEST(HtmlReport, NoMapBeyondSixVariables) {
  const folder_report report = report_of("seven", " a  b  c  d  e  f  g \n", "127\n");
  const std::string section = html_section(report, 0);
  EXPECT_EQ(section.find("<svg"), std::string::npos);
  EXPECT_NE(section.find("maps are drawn for up to 6 variables"), std::string::npos);
}

}  // namespace
