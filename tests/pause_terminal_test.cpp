// The end-of-run pause on a terminal (POSIX): the tool runs on a pseudo-terminal, shows every
// line of the run and has written test.txt before its prompt, keeps waiting, and ends with
// status 0 after one key press.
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

namespace fs = std::filesystem;

namespace {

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

TEST(PauseOnTerminal, WaitsForOneKeyAfterEveryLine) {
  const fs::path folder = fs::temp_directory_path() / ("checker-pause-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "output.txt") << " a' b'   \n    b' c \n";
  std::ofstream(folder / "input.txt") << "0\n1\n5\nx7\n";

  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string terminal_name = ptsname(terminal);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    const int side = open(terminal_name.c_str(), O_RDWR);
    if (side < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(side, 0);
    dup2(side, 1);
    dup2(side, 2);
    execl(CHECKER_BINARY, CHECKER_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }

  const std::string shown = read_until(terminal, "Press any key", 10);
  EXPECT_NE(shown.find("1 1 4\r\nPress any key to close . . ."), std::string::npos) << shown;
  EXPECT_EQ(wait_for(child, 1), -1) << "the tool must wait for a key";
  std::ifstream table(folder / "test.txt");
  const std::string written{std::istreambuf_iterator<char>(table),
                            std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, "0 0 1 1\n1 0 1 1\n2 0 0 0\n3 0 0 0\n4 0 0 0\n5 0 1 1\n6 0 0 0\n7 1 0 0\n")
      << "test.txt is complete before the pause";

  ASSERT_EQ(write(terminal, "k", 1), 1);
  const int status = wait_for(child, 10);
  if (status == -1) kill(child, SIGKILL);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  close(terminal);
  fs::remove_all(folder);
}

}  // namespace
