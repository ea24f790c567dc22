#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Running a program that someone else wrote: never through a shell, with standard input empty,
// its standard output and error captured (bounded), the environment given and nothing else, in a
// session and process group of its own, under resource limits and a wall-clock limit. When the
// time is up, or when the program ends, the whole group is ended (SIGTERM, a short grace, then
// SIGKILL), so that nothing it started outlives the run. On Windows a Job object plays the
// group's part where the build supports it.

struct program_limits {
  double wall_seconds = 10;  // and as many seconds of processor time
  std::uint64_t address_space = 2048ULL << 20;
  std::uint64_t file_size = 256ULL << 20;  // of every file written
  std::uint64_t open_files = 256;
  std::uint64_t processes = 1024;  // of the user, where the system counts them
  double grace_seconds = 0.5;      // between SIGTERM and SIGKILL
};

struct program_call {
  std::vector<std::string> words;        // words[0]: the program, a path (see program_path)
  std::vector<std::string> environment;  // "NAME=value", the whole environment
  std::string folder;                    // the working folder
  program_limits limits;
  std::size_t kept_bytes = 64 << 10;  // of standard output and of standard error each
};

enum class program_end : std::uint8_t { exited, signalled, timed_out, not_started };

struct program_result {
  program_end end = program_end::not_started;
  int exit_status = 0;                         // exited
  int signal = 0;                              // signalled
  std::string why_not;                         // not_started: the system's reason
  double seconds = 0;                          // wall clock, from the start to the end of the group
  std::string out, err;                        // the first kept_bytes of each
  std::uint64_t out_bytes = 0, err_bytes = 0;  // all that was written to each
};

// Runs the call and waits for its end; never throws for the program's sake.
program_result run_program(const program_call& call);

// The program that `name` names: a name with a slash as it stands (relative to `folder`),
// else the first executable file of that name in the folders of `search_path` (PATH's form).
// Empty, with the reason in `why_not`, when there is none.
std::string program_path(const std::string& name, const std::string& search_path,
                         const std::string& folder, std::string& why_not);

// A signal's name, "SIGSEGV", or "signal 42".
std::string signal_name(int signal);

// Whether this build can run programs at all (false: every run is not_started, with the reason).
bool programs_can_run();
