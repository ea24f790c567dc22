// Runs the built tool on each case folder of e2e/cases, in a fresh temporary folder per case,
// and compares its console output and "test.txt" byte for byte with the expected files.
//
// A case folder holds:
//   output.txt, input.txt   copied in when present (a missing one stays missing);
//   test.txt                copied in when present: a stale table that the run must replace;
//   arguments               optional: one line of command-line arguments, which change nothing;
//   expected_console.txt    the whole console output, with "\n" line ends;
//   expected_test.txt       the whole "test.txt", with "\n" line ends.
// On Windows the expected files get "\r\n" line ends, and the prompt of the command
// interpreter's PAUSE is removed from the console output wherever it appears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// A fresh, empty folder, removed again when the case ends.
class scratch_folder {
 public:
  explicit scratch_folder(const std::string& name) {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("checker-e2e-" + name + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~scratch_folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the tool in `folder` with no standard input, its console output going to a file there.
// Returns the exit status. CHECKER_E2E_WRAPPER, when set, is put before the tool's command
// (a memory checker, say, that reports on standard error and fails the exit status); so is the
// emulator of a 32-bit Linux build (CHECKER_TOOL_EMULATOR).
int run_tool(const fs::path& folder, const std::string& arguments) {
  const char* wrapper = std::getenv("CHECKER_E2E_WRAPPER");
  std::string prefix = wrapper ? std::string(wrapper) + " " : "";
#ifdef CHECKER_TOOL_EMULATOR
  prefix += CHECKER_TOOL_EMULATOR " ";
#endif
  const fs::path binary = fs::path(CHECKER_BINARY).make_preferred();
#ifdef _WIN32
  const std::string command = "cd /d \"" + folder.string() + "\" && " + prefix + "\"" +
                              binary.string() + "\" " + arguments +
                              " <NUL >console.out 2>console.err";
  return std::system(command.c_str());
#else
  const std::string command = "cd '" + folder.string() + "' && " + prefix + "'" + binary.string() +
                              "' " + arguments + " </dev/null >console.out 2>console.err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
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
  EXPECT_EQ(read_file(folder.path() / "console.err"), "") << "nothing goes to standard error";
  ASSERT_TRUE(fs::exists(folder.path() / "test.txt"));
  EXPECT_EQ(read_file(folder.path() / "test.txt"), expected_bytes(case_dir / "expected_test.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& param_info) {
                           return param_info.param;
                         });

}  // namespace
