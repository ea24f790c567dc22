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
#include <set>
#include <sstream>
#include <string>

#include "file_text.h"
#include "process_id.h"
#include "run_files.h"
#include "test.h"
#include "unfinished_file.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file;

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

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A new name is taken only where nothing exists: a leftover of this process id or a link
// planted there is skipped for the next name, and neither is written through or removed.
TEST(TableFile, TakenTemporaryNameIsSkipped) {
  const fs::path folder =
      fs::temp_directory_path() / ("checker-taken-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder / "elsewhere");
  const fs::path table = folder / "test.txt";
  const std::string stem = "test.txt." + std::to_string(process_id());
  std::ofstream(folder / "elsewhere" / "target", std::ios::binary) << "not yours\n";
  fs::create_symlink("elsewhere/target", folder / (stem + ".tmp"));
  std::ofstream(folder / (stem + "-1.tmp"), std::ios::binary) << "leftover\n";

  std::string expected;
  std::ostringstream console;
  run_checker(text_source::memory(cover_of_sixteen), text_source::memory(function_of_one), console,
              table_target::memory(expected));
  run_checker(text_source::memory(cover_of_sixteen), text_source::memory(function_of_one), console,
              table_target::file(table.string()));
  EXPECT_EQ(read_file(table), expected);
  EXPECT_EQ(read_file(folder / "elsewhere" / "target"), "not yours\n");
  EXPECT_EQ(read_file(folder / (stem + "-1.tmp")), "leftover\n");
  EXPECT_EQ(names_in(folder),
            (std::set<std::string>{"elsewhere", "test.txt", stem + ".tmp", stem + "-1.tmp"}));
  fs::remove_all(folder);
}

// Ctrl-C or SIGTERM while the table is written removes the new file; the old table stays.
TEST(TableFile, EndingSignalRemovesTheNewTable) {
  const fs::path folder =
      fs::temp_directory_path() / ("checker-signal-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const fs::path table = folder / "test.txt";
  std::ofstream(table, std::ios::binary) << "stale\n";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          remove_unfinished_on_signals();
          table_writer writer = table_target::file(table.string()).open();
          writer.write("0 1\n");
          if (names_in(folder).size() != 2) std::_Exit(3);
          std::raise(signal_number);
          std::_Exit(4);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(read_file(table), "stale\n");
    EXPECT_EQ(names_in(folder), std::set<std::string>{"test.txt"});
  }
  fs::remove_all(folder);
}

}  // namespace
