#include "markup_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MarkupEscape, Rows) {
  struct Row {
    const char* name;
    std::string text, content, attribute;
  };
  const Row rows[] = {
      {"Plain", "a'b + c", "a'b + c", "a'b + c"},
      {"MarkupCharacters", "<a & \"b\">", "&lt;a &amp; \"b\"&gt;", "&lt;a &amp; &quot;b&quot;&gt;"},
      {"LineEndsAndTab", "a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
      {"ControlCharactersAndDel", std::string("a\0b\x1b\x7f", 5),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ValidUtf8Kept",
       "za\xC5\xBC"
       "\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80",
       "za\xC5\xBC"
       "\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80",
       "za\xC5\xBC"
       "\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80"},
      {"LoneHighByte", "a\xE9z", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
      {"OverlongSlash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"CutOffSequence", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"EncodedSurrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"NotACharacter", "\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"BeyondUnicode", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(markup_escape(row.text), row.content);
    EXPECT_EQ(markup_escape(row.text, markup_place::attribute), row.attribute);
  }
}

}  // namespace
