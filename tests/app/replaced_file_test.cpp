// An output file is whole or not there: a failed write, a file-size limit or a signal leave the
// old file as it was and nothing beside it; a read-only target is refused before any work.
// POSIX only: signals, resource limits and user ids as used here are POSIX's.

#include "replaced_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "file_text.h"
#include "unfinished_file.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file;

class ReplacedFile : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("checker-replaced-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
    fs::permissions(root_, fs::perms(0777));
    target_ = root_ / "page.html";
    std::ofstream(target_) << "old";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(root_)) {
      out.insert(entry.path().filename().string());
    }
    return out;
  }

  fs::path root_, target_;
};

TEST_F(ReplacedFile, WrittenWholeReplacesTheOldFile) {
  EXPECT_FALSE(write_replacing(target_.string(), "new"));
  EXPECT_EQ(read_file(target_), "new");
  EXPECT_EQ(names(), std::set<std::string>{"page.html"});
}

// A file-size limit (as autograders set) makes the write fail like a full disk: the old file
// stays, the new one is removed, and the process lives on to say so.
TEST_F(ReplacedFile, FileSizeLimitIsAWriteErrorAndKeepsTheOldFile) {
  remove_unfinished_on_signals();  // ignores SIGXFSZ, as both programs do at their start
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto failed = write_replacing(target_.string(), std::string(100000, 'x'));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, target_.string() + ": cannot be written (File too large)");
  EXPECT_EQ(read_file(target_), "old");
  EXPECT_EQ(names(), std::set<std::string>{"page.html"});
}

// A signal that ends the run while the new file is written removes it; the old file stays.
TEST_F(ReplacedFile, EndingSignalRemovesTheNewFile) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(
        {
          remove_unfinished_on_signals();
          replaced_file file(target_.string());
          file.write("half a page");
          if (names().size() != 2) std::_Exit(3);  // the new file must be there to remove
          std::raise(signal_number);
          std::_Exit(4);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(read_file(target_), "old");
    EXPECT_EQ(names(), std::set<std::string>{"page.html"});
  }
}

// Refused up front, before any work; as root, tried as the user nobody (root may write
// anything).
TEST_F(ReplacedFile, ReadOnlyTargetIsRefusedUpFront) {
  fs::permissions(target_, fs::perms(0444));
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        const auto problem = output_target_problem(target_.string());
        std::_Exit(problem &&
                           *problem == target_.string() + ": cannot be written (Permission denied)"
                       ? 0
                       : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(target_), "old");
  EXPECT_EQ(names(), std::set<std::string>{"page.html"});
}

}  // namespace
