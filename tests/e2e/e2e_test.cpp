// Runs the built tool on each case folder of e2e/cases, in a fresh temporary folder per case,
// and compares its console output and "test.txt" byte for byte with the expected files.
//
// A case folder holds:
//   output.txt, input.txt   copied in when present (a missing one stays missing);
//   test.txt                copied in when present: a stale table that the run must replace;
//   arguments               optional: one line of command-line arguments, which change nothing;
//   expected_console.txt    the whole console output, with "\n" line ends;
//   expected_test.txt       the whole "test.txt", with "\n" line ends;
//   expected_errors.txt     optional: the whole standard error, with "\n" line ends (else
//                           nothing may go there).
// On Windows the expected files get "\r\n" line ends, and the prompt of the command
// interpreter's PAUSE is removed from the console output wherever it appears.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_folder.h"

namespace fs = std::filesystem;

namespace {

using tool_folder::read_file;
using tool_folder::run_tool;
using tool_folder::scratch_folder;

std::string first_line_of(const fs::path& path) {
  std::string line;
  std::ifstream in(path, std::ios::binary);
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

[[maybe_unused]] void replace_all(std::string& text, const std::string& from,
                                  const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// The expected bytes on this platform: text files and the console end lines the platform's way.
std::string expected_bytes(const fs::path& path) {
  std::string text = read_file(path);
#ifdef _WIN32
  replace_all(text, "\n", "\r\n");
#endif
  return text;
}

// The console output without the command interpreter's own pause prompt, which is no text of
// the tool's; its position is not fixed when the output is redirected.
std::string without_pause_prompt(std::string console) {
#ifdef _WIN32
  // Windows' cmd and wine's, with and without the line end that a key press adds.
  for (const char* prompt :
       {"Press any key to continue . . . \r\n", "Press any key to continue . . . ",
        "Press any key to continue... \r\n", "Press any key to continue... "}) {
    replace_all(console, prompt, "");
  }
#endif
  return console;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(E2E_CASES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, ConsoleAndTableMatch) {
  const fs::path case_dir = fs::path(E2E_CASES_DIR) / GetParam();
  scratch_folder folder(GetParam());
  for (const char* name : {"output.txt", "input.txt", "test.txt"}) {
    if (fs::exists(case_dir / name)) fs::copy_file(case_dir / name, folder.path() / name);
  }
  const std::string arguments =
      fs::exists(case_dir / "arguments") ? first_line_of(case_dir / "arguments") : "";

  EXPECT_EQ(run_tool(folder.path(), arguments), 0);
  EXPECT_EQ(without_pause_prompt(read_file(folder.path() / "console.out")),
            expected_bytes(case_dir / "expected_console.txt"));
  const fs::path errors = case_dir / "expected_errors.txt";
  EXPECT_EQ(read_file(folder.path() / "console.err"),
            fs::exists(errors) ? expected_bytes(errors) : "")
      << "standard error names the files that cannot be opened, and nothing else";
  ASSERT_TRUE(fs::exists(folder.path() / "test.txt"));
  EXPECT_EQ(read_file(folder.path() / "test.txt"), expected_bytes(case_dir / "expected_test.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& param_info) {
                           return param_info.param;
                         });

}  // namespace
