// Running a program under limits: what it is given, what is kept of what it writes, how its end
// is told, and that nothing it started outlives the run.

#include "program_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class ProgramRun : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("checker-run-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  program_result sh(const std::string& script, double seconds = 10) {
    program_call call;
    call.words = {"/bin/sh", "-c", script};
    call.environment = {"PATH=/usr/bin:/bin", "ONLY=this"};
    call.folder = folder_.string();
    call.limits.wall_seconds = seconds;
    call.limits.grace_seconds = 0.2;
    return run_program(call);
  }
  // Whether the process whose id the script wrote into `file` still runs (a zombie has ended).
  bool still_running(const std::string& file) {
    std::ifstream in(folder_ / file);
    long pid = 0;
    in >> pid;
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (std::getline(stat, line)) {
      const auto close = line.rfind(')');
      return close != std::string::npos && line.size() > close + 2 && line[close + 2] != 'Z';
    }
    return kill(static_cast<pid_t>(pid), 0) == 0;
  }
  fs::path folder_;
};

TEST_F(ProgramRun, GivesOnlyWhatItIsGivenAndTellsTheExitStatus) {
  const program_result r = sh("pwd; env | sort; cat; echo oops >&2; exit 3");
  EXPECT_EQ(r.end, program_end::exited);
  EXPECT_EQ(r.exit_status, 3);
  // The working folder, exactly the environment given (sh adds PWD), and no standard input.
  EXPECT_EQ(r.out, fs::canonical(folder_).string() + "\nONLY=this\nPATH=/usr/bin:/bin\nPWD=" +
                       fs::canonical(folder_).string() + "\n");
  EXPECT_EQ(r.err, "oops\n");
  EXPECT_EQ(r.err_bytes, 5u);
}

TEST_F(ProgramRun, NamesTheSignalThatEndedIt) {
  const program_result r = sh("kill -SEGV $$");
  EXPECT_EQ(r.end, program_end::signalled);
  EXPECT_EQ(signal_name(r.signal), "SIGSEGV");
  EXPECT_EQ(signal_name(77), "signal 77");
}

TEST_F(ProgramRun, KeepsTheFirstBytesOfAFloodAndCountsTheRest) {
  const program_result r = sh("head -c 5000000 /dev/zero; head -c 100000 /dev/zero >&2");
  EXPECT_EQ(r.end, program_end::exited);
  EXPECT_EQ(r.out_bytes, 5000000u);
  EXPECT_EQ(r.out.size(), std::size_t{64} << 10);
  EXPECT_EQ(r.err_bytes, 100000u);
  EXPECT_EQ(r.err.size(), std::size_t{64} << 10);
}

TEST_F(ProgramRun, EndsTheWholeGroupAtTheTimeLimitEvenWhenSigtermIsIgnored) {
  const auto start = std::chrono::steady_clock::now();
  const program_result r = sh("trap '' TERM; sleep 100 & echo $! > child; sleep 100", 0.5);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.end, program_end::timed_out);
  EXPECT_LT(seconds, 5);  // the limit, the grace and the kill: not the program's 100 s
  EXPECT_FALSE(still_running("child"));
}

TEST_F(ProgramRun, EndsWhatTheProgramLeftRunningWhenItEnds) {
  // The child keeps standard output open: the run must not wait for it.
  const program_result r = sh("sleep 100 & echo $! > child; exit 0", 10);
  EXPECT_EQ(r.end, program_end::exited);
  EXPECT_LT(r.seconds, 5);
  EXPECT_FALSE(still_running("child"));
}

TEST_F(ProgramRun, LimitsTheSizeOfAFileWritten) {
  program_call call;
  call.words = {"/bin/sh", "-c", "exec head -c 3000000 /dev/zero > big"};
  call.folder = folder_.string();
  call.limits.file_size = 1 << 20;
  const program_result r = run_program(call);
  EXPECT_EQ(r.end, program_end::signalled);
  EXPECT_EQ(signal_name(r.signal), "SIGXFSZ");
  EXPECT_LE(fs::file_size(folder_ / "big"), std::uintmax_t{1} << 20);
}

TEST_F(ProgramRun, SaysWhyAProgramCannotStart) {
  std::ofstream(folder_ / "plain") << "not a program\n";
  fs::create_directory(folder_ / "dir");
  std::string why;
  EXPECT_EQ(program_path("sh", "relative:/nonexistent:/bin", "/", why), "/bin/sh");
  for (const char* name : {"no-such-program-here", "./plain", "./dir", "./missing"}) {
    why.clear();
    EXPECT_EQ(program_path(name, "/usr/bin:/bin", folder_.string(), why), "") << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  program_call call;
  call.words = {(folder_ / "plain").string()};
  call.folder = folder_.string();
  const program_result r = run_program(call);
  EXPECT_EQ(r.end, program_end::not_started);
  EXPECT_NE(r.why_not.find("denied"), std::string::npos) << r.why_not;
}

}  // namespace
