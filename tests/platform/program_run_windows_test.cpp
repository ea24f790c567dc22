// Running a program in a Job object (Windows, and wine in CI): what is kept of its output, its
// exit status, the time limit ending it with what it started, and a program that is not there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program_run.h"

namespace {

std::string command_shell() {
  const char* shell = std::getenv("ComSpec");
  return shell ? shell : "C:\\windows\\system32\\cmd.exe";
}

program_result cmd(const std::string& line, double seconds = 20) {
  program_call call;
  call.words = {command_shell(), "/c", line};
  const char* root = std::getenv("SystemRoot");
  call.environment = {"PATH=C:\\windows\\system32",
                      std::string("SystemRoot=") + (root ? root : "")};
  call.folder = ".";
  call.limits.wall_seconds = seconds;
  return run_program(call);
}

TEST(ProgramRunWindows, KeepsItsOutputAndTellsItsExitStatus) {
  const program_result r = cmd("echo out& echo err 1>&2& exit 3");
  EXPECT_EQ(r.end, program_end::exited);
  EXPECT_EQ(r.exit_status, 3);
  EXPECT_EQ(r.out.substr(0, 3), "out");
  EXPECT_EQ(r.err.substr(0, 3), "err");
}

TEST(ProgramRunWindows, EndsItsJobAtTheTimeLimit) {
  const program_result r = cmd("ping -n 60 127.0.0.1", 1);
  EXPECT_EQ(r.end, program_end::timed_out);
  EXPECT_LT(r.seconds, 20);
}

TEST(ProgramRunWindows, SaysWhyAProgramIsNotThere) {
  std::string why;
  EXPECT_EQ(program_path("no-such-program", "C:\\windows\\system32", ".", why), "");
  EXPECT_FALSE(why.empty());
  program_call call;
  call.words = {"C:\\no\\such\\program.exe"};
  call.folder = ".";
  EXPECT_EQ(run_program(call).end, program_end::not_started);
}

}  // namespace
