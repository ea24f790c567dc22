// The checker in a folder whose files someone else made: pipes, devices, folders and links in
// place of its files, and places it may not write. Every run is compared with the plain run it
// must equal, and every run has a time limit, so that a run that waits fails instead of hanging.
// POSIX only: FIFOs, /dev/zero, links and permission bits as used here are POSIX's.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tool_folder.h"

namespace fs = std::filesystem;

namespace {

using tool_folder::read_file;
using tool_folder::run_tool;
using tool_folder::scratch_folder;
using tool_folder::write_file;

// The worked example: two products over three variables.
const std::string example_output = " a' b'    \n    b' c \n";
const std::string example_input = "0\n1\n5\nx7\n";
const std::string stale_table = "stale\n";
// What the checker writes to standard error when the table cannot be written.
const std::string table_not_written_line = "Blad nie mozna zapisac pliku test.txt!!!!!!!\n";

struct run_result {
  int status = -1;
  std::string console;
  std::string errors;
};

// A run that waits for ever ends after 10 seconds with status 124 from `timeout`.
run_result run_checker_in(const fs::path& folder, const std::string& as_user = "") {
  run_result result;
  result.status = run_tool(folder, "", "timeout 10 " + as_user);
  result.console = read_file(folder / "console.out");
  result.errors = read_file(folder / "console.err");
  return result;
}

// The folder's names besides the console files: no file of the checker's own is left behind.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "console.out" && name != "console.err") names.insert(name);
  }
  return names;
}

// A folder with the example's two files, for a run to compare with.
struct example_folder {
  scratch_folder scratch;
  fs::path run;  // the folder the checker runs in, inside the scratch folder
  explicit example_folder(const std::string& name) : scratch(name), run(scratch.path() / "run") {
    fs::create_directories(run);
    write_file(run / "output.txt", example_output);
    write_file(run / "input.txt", example_input);
  }
};

// ---- A file to read that is no regular file reads as a missing one.

enum class kind { fifo, device, folder };

struct unreadable_case {
  const char* name;
  const char* file;  // output.txt or input.txt
  kind what;
};

class NotARegularFile : public testing::TestWithParam<unreadable_case> {};

TEST_P(NotARegularFile, ReadsAsAMissingFile) {
  const unreadable_case& c = GetParam();
  example_folder missing(std::string(c.name) + "-missing");
  fs::remove(missing.run / c.file);
  const run_result expected = run_checker_in(missing.run);

  example_folder special(c.name);
  const fs::path file = special.run / c.file;
  fs::remove(file);
  switch (c.what) {
    case kind::fifo:
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
      break;
    case kind::device:
      fs::create_symlink("/dev/zero", file);
      break;
    case kind::folder:
      fs::create_directory(file);
      break;
  }
  const run_result got = run_checker_in(special.run);

  EXPECT_EQ(got.status, 0) << "124: the run waited until the time limit";
  EXPECT_EQ(got.console, expected.console);
  EXPECT_EQ(got.errors, expected.errors);
  EXPECT_EQ(read_file(special.run / "test.txt"), read_file(missing.run / "test.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotARegularFile,
    testing::Values(unreadable_case{"OutputFifo", "output.txt", kind::fifo},
                    unreadable_case{"InputFifo", "input.txt", kind::fifo},
                    unreadable_case{"OutputDevZero", "output.txt", kind::device},
                    unreadable_case{"InputDevZero", "input.txt", kind::device},
                    unreadable_case{"OutputFolder", "output.txt", kind::folder},
                    unreadable_case{"InputFolder", "input.txt", kind::folder}),
    [](const testing::TestParamInfo<unreadable_case>& param_info) {
      return param_info.param.name;
    });

// ---- test.txt as a link: the link is replaced by the table, nothing is written through it.

struct link_case {
  const char* name;
  bool target_exists;
};

class TableLink : public testing::TestWithParam<link_case> {};

TEST_P(TableLink, IsReplacedNotFollowed) {
  example_folder plain(std::string(GetParam().name) + "-plain");
  const run_result expected = run_checker_in(plain.run);

  example_folder linked(GetParam().name);
  const fs::path outside = linked.scratch.path() / "outside.txt";
  if (GetParam().target_exists) write_file(outside, "not the checker's\n");
  fs::create_symlink("../outside.txt", linked.run / "test.txt");
  const run_result got = run_checker_in(linked.run);

  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.console, expected.console);
  EXPECT_EQ(got.errors, "");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(linked.run / "test.txt")));
  EXPECT_EQ(read_file(linked.run / "test.txt"), read_file(plain.run / "test.txt"));
  if (GetParam().target_exists) {
    EXPECT_EQ(read_file(outside), "not the checker's\n");
  } else {
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "the link's target was created";
  }
  EXPECT_EQ(names_in(linked.run), (std::set<std::string>{"input.txt", "output.txt", "test.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Links, TableLink,
                         testing::Values(link_case{"ToAFileOutside", true},
                                         link_case{"Dangling", false}),
                         [](const testing::TestParamInfo<link_case>& param_info) {
                           return param_info.param.name;
                         });

// ---- A table that cannot be written: one line on standard error, the rest as always.

// Permission bits do not stop root: as root, the run is made as the user nobody.
std::string unprivileged_prefix() {
  if (geteuid() != 0) return "";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups ";
}

bool can_run_unprivileged() {
  if (geteuid() != 0) return true;
  const std::string probe =
      unprivileged_prefix() + "test -x '" + std::string(CHECKER_BINARY) + "' 2>/dev/null";
  return std::system(probe.c_str()) == 0;
}

struct unwritable_case {
  const char* name;
  std::function<void(const fs::path& run)> make_unwritable;
  bool table_is_folder;
};

class UnwritableTable : public testing::TestWithParam<unwritable_case> {};

TEST_P(UnwritableTable, SaysSoOnStandardErrorOnly) {
  if (!can_run_unprivileged()) GTEST_SKIP() << "no unprivileged user to run as";
  example_folder plain(std::string(GetParam().name) + "-plain");
  const run_result expected = run_checker_in(plain.run);

  example_folder locked(GetParam().name);
  // Readable and passable for the unprivileged user, whatever the umask.
  fs::permissions(locked.scratch.path(), fs::perms(0755));
  fs::permissions(locked.run, fs::perms(0755));
  for (const char* name : {"output.txt", "input.txt"}) {
    fs::permissions(locked.run / name, fs::perms(0644));
  }
  GetParam().make_unwritable(locked.run);
  const run_result got = run_checker_in(locked.run, unprivileged_prefix());

  EXPECT_EQ(got.status, expected.status);
  EXPECT_EQ(got.console, expected.console);
  EXPECT_EQ(got.errors, table_not_written_line);
  if (GetParam().table_is_folder) {
    EXPECT_TRUE(fs::is_directory(locked.run / "test.txt"));
  } else {
    EXPECT_EQ(read_file(locked.run / "test.txt"), stale_table) << "the old table is kept";
  }
  EXPECT_EQ(names_in(locked.run), (std::set<std::string>{"input.txt", "output.txt", "test.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableTable,
                         testing::Values(unwritable_case{"ReadOnlyFolder",
                                                         [](const fs::path& run) {
                                                           write_file(run / "test.txt",
                                                                      stale_table);
                                                           fs::permissions(run, fs::perms(0555));
                                                         },
                                                         false},
                                         unwritable_case{
                                             "ReadOnlyFile",
                                             [](const fs::path& run) {
                                               write_file(run / "test.txt", stale_table);
                                               fs::permissions(run, fs::perms(0777));
                                               fs::permissions(run / "test.txt", fs::perms(0444));
                                             },
                                             false},
                                         unwritable_case{"Folder",
                                                         [](const fs::path& run) {
                                                           fs::create_directory(run / "test.txt");
                                                           fs::permissions(run, fs::perms(0777));
                                                         },
                                                         true}),
                         [](const testing::TestParamInfo<unwritable_case>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
