// The command's words as a POSIX shell splits them, and the placeholders.

#include "command_words.h"

#include <gtest/gtest.h>

namespace {

using words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplits) {
  const struct {
    const char* text;
    words expected;
  } cases[] = {
      {"prog", {"prog"}},
      {"  python3\t{folder}/m.py  \n", {"python3", "{folder}/m.py"}},
      {"a 'b c' \"d e\"", {"a", "b c", "d e"}},
      {"a\\ b 'it''s' \"q\\\"x\\\\\"", {"a b", "its", "q\"x\\"}},
      {"'a;b' \"|&<>\" \\;", {"a;b", "|&<>", ";"}},
      {"'' \"\" x", {"", "", "x"}},
      {"a\\\nb", {"ab"}},
      {"\"a\\nb\"", {"a\\nb"}},  // inside double quotes only $ ` " \ and line feed are escaped
      {"x{y", {"x{y"}},
      {"a#b c~", {"a#b", "c~"}},
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto split = split_command(c.text, problem);
    ASSERT_TRUE(split) << c.text << ": " << problem;
    EXPECT_EQ(split->words, c.expected) << c.text;
  }
}

TEST(CommandWords, RefusesWhatAShellWouldDoSomethingElseWith) {
  for (const char* text :
       {"", "   ", "a 'b", "a \"b", "a\\", "a;b", "a | b", "a > out", "a &", "$(rm x)", "`id`",
        "\"$HOME\"", "a *.py", "~/prog", "# comment", "prog {nope}", "prog {Folder}"}) {
    std::string problem;
    EXPECT_FALSE(split_command(text, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

TEST(CommandWords, PlaceholdersStayInsideTheirWord) {
  std::string problem;
  const auto split = split_command("{folder}/run --name={function} '{folder}' {{folder}}", problem);
  ASSERT_TRUE(split) << problem;
  const std::string folder = "/class/a b;$(rm -rf x)'\"";
  EXPECT_EQ(command_words(*split, folder, "f1"),
            (words{folder + "/run", "--name=f1", folder, "{" + folder + "}"}));
}

}  // namespace
