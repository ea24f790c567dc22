// test.txt on a file system that takes fewer bytes than the table: every write and the close
// are checked, and a table that was not written whole never replaces the old one. The run is
// made in a child process under a file-size limit (RLIMIT_FSIZE), which cuts writes short the
// way a full disk does. POSIX only.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "run_files.h"
#include "test.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sixteen variables: a table of 65536 lines, about 800 KB.
const std::string cover_of_sixteen = std::string(48, ' ') + "\n";
const std::string function_of_one = "0\n";

// Runs the checker in a child process whose files may grow to `limit` bytes at most, its
// standard error going to `errors`; the table goes to `table`.
void run_with_file_limit(rlim_t limit, const fs::path& table, const fs::path& errors) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!std::freopen(errors.c_str(), "w", stderr)) _exit(3);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
    const rlimit small{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(4);
    std::ostringstream console;
    run_checker(text_source::memory(cover_of_sixteen), text_source::memory(function_of_one),
                console, table_target::file(table.string()));
    std::fflush(stderr);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

struct limit_case {
  const char* name;
  rlim_t limit;
  bool written;
};

class TableShortWrite : public testing::TestWithParam<limit_case> {};

TEST_P(TableShortWrite, WholeTableOrTheOldOne) {
  const fs::path folder =
      fs::temp_directory_path() / ("checker-short-write-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const fs::path table = folder / "test.txt";
  std::ofstream(table, std::ios::binary) << "stale\n";
  run_with_file_limit(GetParam().limit, table, folder / "errors.txt");

  std::string expected;
  {
    std::ostringstream console;
    run_checker(text_source::memory(cover_of_sixteen), text_source::memory(function_of_one),
                console, table_target::memory(expected));
  }
  if (GetParam().written) {
    EXPECT_EQ(read_file(table), expected);
    EXPECT_EQ(read_file(folder / "errors.txt"), "");
  } else {
    EXPECT_EQ(read_file(table), "stale\n");
    EXPECT_EQ(read_file(folder / "errors.txt"), std::string(table_not_written_text) + "\n");
  }
  std::size_t names = 0;  // test.txt and errors.txt: nothing half-written is left
  for (const auto& entry : fs::directory_iterator(folder)) {
    static_cast<void>(entry);
    ++names;
  }
  EXPECT_EQ(names, 2u);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Limits, TableShortWrite,
                         testing::Values(limit_case{"Plenty", 4 << 20, true},
                                         limit_case{"Cut", 100000, false},
                                         limit_case{"CutInTheFirstChunk", 1000, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
