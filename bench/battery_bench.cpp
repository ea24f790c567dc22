// The cost of running students' programs: the harness's cost per run (run_program, alone and
// inside bubblewrap) against a bare fork and exec of the same program, paired and alternated,
// medians of many runs; and a whole class (40 folders x 20 functions, a trivial program) graded
// by checker-report on 2 cores, with and without isolation. Prints Markdown tables.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "run_isolation.h"
#include "run_scratch.h"

namespace fs = std::filesystem;
using bench_clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double bare_fork_exec(const std::string& program) {
  const auto start = bench_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    char* envp[] = {nullptr};
    execve(argv[0], argv, envp);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::milli>(bench_clock::now() - start).count();
}

double harness(const std::vector<std::string>& words, const std::string& folder) {
  program_call call;
  call.words = words;
  call.environment = {"PATH=/usr/bin:/bin"};
  call.folder = folder;
  const auto start = bench_clock::now();
  const program_result r = run_program(call);
  const double ms = std::chrono::duration<double, std::milli>(bench_clock::now() - start).count();
  if (r.end != program_end::exited || r.exit_status != 0) {
    std::fprintf(stderr, "the program did not end well: %s\n", r.why_not.c_str());
    std::exit(1);
  }
  return ms;
}

double seconds_of(const std::string& command) {
  const auto start = bench_clock::now();
  static_cast<void>(
      std::system(command.c_str()));  // its exit status is 1 or 0; only the time counts
  return std::chrono::duration<double>(bench_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string program = "/bin/true";
  std::string problem;
  const std::string folder = new_scratch_folder(problem);
  run_isolation isolation;
  const auto refused = choose_isolation(isolation_mode::automatic, "/usr/bin:/bin", isolation);
  const bool isolated = !refused && !isolation.bwrap.empty();
  std::vector<double> bare, alone, boxed;
  for (int i = 0; i < runs; ++i) {  // alternated: each round takes one of each
    bare.push_back(bare_fork_exec(program));
    alone.push_back(harness({program}, folder));
    if (isolated)
      boxed.push_back(harness(isolated_words(isolation, {program}, "", folder), folder));
  }
  std::printf("| %d runs of %s | median ms | over a bare fork and exec, ms |\n|---|---|---|\n",
              runs, program.c_str());
  std::printf("| bare fork, execve, waitpid | %.3f | - |\n", median(bare));
  std::printf("| run_program (limits, pipes, group) | %.3f | %.3f |\n", median(alone),
              median(alone) - median(bare));
  if (isolated) {
    std::printf("| run_program inside bubblewrap | %.3f | %.3f |\n", median(boxed),
                median(boxed) - median(bare));
  } else {
    std::printf("| inside bubblewrap | not measured: %s |\n", isolation.line.c_str());
  }
  remove_scratch_folder(folder);

#ifdef CHECKER_REPORT_BINARY
  // A class: 40 folders, 20 functions of 3 variables, a program that writes one cover.
  const fs::path root = fs::temp_directory_path() / "checker-battery-bench";
  fs::remove_all(root);
  fs::create_directories(root / "battery");
  for (int f = 0; f < 20; ++f) {
    std::ofstream(root / "battery" / ("f" + std::to_string(10 + f) + ".txt")) << "0\n1\n5\nx7\n";
  }
  for (int s = 0; s < 40; ++s) {
    const fs::path student = root / "class" / ("s" + std::to_string(10 + s));
    fs::create_directories(student);
    std::ofstream(student / "prog.sh")
        << "#!/bin/sh\nprintf \" a' b'   \\n    b' c \\n\" > output.txt\n";
    fs::permissions(student / "prog.sh", fs::perms::owner_all);
  }
  std::printf(
      "\n| 40 folders x 20 functions, --jobs 2 | median of 5, s | per run, ms |\n|---|---|---|\n");
  for (const char* mode : {"none", "auto"}) {
    if (std::string(mode) == "auto" && !isolated) continue;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
      times.push_back(seconds_of("cd '" + root.string() +
                                 "' && '" CHECKER_REPORT_BINARY
                                 "' --battery battery --run '{folder}/prog.sh' --no-minimum "
                                 "--jobs 2 --isolation " +
                                 mode + " class/* >/dev/null 2>&1"));
    }
    std::printf("| --isolation %s | %.2f | %.2f |\n", mode, median(times),
                median(times) * 1000 / 800);
  }
  fs::remove_all(root);
#endif
  return 0;
}
