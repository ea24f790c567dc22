// The end-of-run pause on a terminal (POSIX): the tool runs on a pseudo-terminal, shows every
// line of the run and has written test.txt before its prompt, keeps waiting, and ends with
// status 0 after one key press. With its standard output redirected to a file and standard
// input still the terminal, the file holds the whole output while the tool waits.
// (The end-to-end table covers the other case: with standard input not a terminal it returns
// at once.)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "file_text.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file;

// Reads from `fd` until `text` has appeared or `seconds` have passed; returns all read.
std::string read_until(int fd, const std::string& text, int seconds) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return seen;
}

// Waits up to `seconds` for the child to end; returns its wait status, or -1 if it still runs.
int wait_for(pid_t child, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

const char* const console_text =
    "liczba linijek pliku wyjscioweg:2 Dla poorwnania plik wejsciowy:4\n"
    "Wczytuje implikanty............\n"
    "Wczytuje mintermy..............\n"
    "Gratulacje program dziala poprawnie!!!!!!!\n"
    "0 0 1\n"
    "1 1 4\n";
const char* const prompt = "Press any key to close . . .";

// Reads the file at `path` until `text` has appeared in it or `seconds` have passed; returns
// its last contents.
std::string read_file_until(const fs::path& path, const std::string& text, int seconds) {
  std::string seen = read_file(path);
  for (int i = 0; i < seconds * 20 && seen.find(text) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    seen = read_file(path);
  }
  return seen;
}

// The tool on a pseudo-terminal, in a fresh folder with the worked example's files. Standard
// input and standard error are the terminal; standard output too, or the file `console.out` in
// the folder.
class tool_on_terminal {
 public:
  explicit tool_on_terminal(bool output_to_file) {
    folder_ = fs::temp_directory_path() / ("checker-pause-" + std::to_string(getpid()) +
                                           (output_to_file ? "-file" : "-terminal"));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "output.txt") << " a' b'   \n    b' c \n";
    std::ofstream(folder_ / "input.txt") << "0\n1\n5\nx7\n";

    terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) return;
    const std::string terminal_name = ptsname(terminal_);
    const std::string console_file = (folder_ / "console.out").string();

    child_ = fork();
    if (child_ == 0) {
      setsid();
      const int side = open(terminal_name.c_str(), O_RDWR);
      const int out =
          output_to_file ? open(console_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : side;
      if (side < 0 || out < 0 || chdir(folder_.c_str()) != 0) _exit(127);
      dup2(side, 0);
      dup2(out, 1);
      dup2(side, 2);
#ifdef CHECKER_TOOL_EMULATOR
      execlp("/bin/sh", "sh", "-c", "exec " CHECKER_TOOL_EMULATOR " \"$0\"", CHECKER_BINARY,
             static_cast<char*>(nullptr));
#else
      execl(CHECKER_BINARY, CHECKER_BINARY, static_cast<char*>(nullptr));
#endif
      _exit(127);
    }
  }
  ~tool_on_terminal() {
    if (child_ > 0) {  // still running, or ended without being waited for
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  tool_on_terminal(const tool_on_terminal&) = delete;
  tool_on_terminal& operator=(const tool_on_terminal&) = delete;

  bool started() const { return terminal_ >= 0 && child_ > 0; }
  int terminal() const { return terminal_; }
  const fs::path& folder() const { return folder_; }
  // Presses a key and waits for the tool to end; true if it ended with status 0.
  bool press_key_and_end() {
    if (write(terminal_, "k", 1) != 1) return false;
    const int status = wait_for(child_, 10);
    if (status == -1) return false;
    child_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // True if the tool is still running a second later.
  bool still_waiting() {
    if (wait_for(child_, 1) == -1) return true;
    child_ = 0;
    return false;
  }

 private:
  fs::path folder_;
  int terminal_ = -1;
  pid_t child_ = -1;
};

TEST(PauseOnTerminal, WaitsForOneKeyAfterEveryLine) {
  tool_on_terminal tool(false);
  ASSERT_TRUE(tool.started());

  const std::string shown = read_until(tool.terminal(), "Press any key", 10);
  EXPECT_NE(shown.find("1 1 4\r\nPress any key to close . . ."), std::string::npos) << shown;
  EXPECT_TRUE(tool.still_waiting()) << "the tool must wait for a key";
  EXPECT_EQ(read_file(tool.folder() / "test.txt"),
            "0 0 1 1\n1 0 1 1\n2 0 0 0\n3 0 0 0\n4 0 0 0\n5 0 1 1\n6 0 0 0\n7 1 0 0\n")
      << "test.txt is complete before the pause";
  EXPECT_TRUE(tool.press_key_and_end());
}

// Standard output to a file is fully buffered: every line of the run must be flushed before
// the tool starts waiting, not at exit.
TEST(PauseOnTerminal, OutputToAFileIsCompleteBeforeTheKey) {
  tool_on_terminal tool(true);
  ASSERT_TRUE(tool.started());

  const fs::path console = tool.folder() / "console.out";
  EXPECT_EQ(read_file_until(console, prompt, 10), std::string(console_text) + prompt);
  EXPECT_TRUE(tool.still_waiting()) << "the tool must wait for a key";
  EXPECT_TRUE(tool.press_key_and_end());
  EXPECT_EQ(read_file(console), std::string(console_text) + prompt + "\n");
}

}  // namespace
