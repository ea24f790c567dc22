#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "folder_report.h"
#include "grade.h"

// Grading programs on a battery of functions: how each run of a student's program ended, beside
// the checker's verdict on the cover it left, and the points of each (folder, function) and of
// each folder across the battery.

// How a run ended. Only a finished run's cover is graded; every other run fails every
// criterion, for the reason its status gives.
enum class run_status : std::uint8_t {
  finished,          // ended with status 0 and left a cover
  timed_out,         // ended by the wall-clock limit (the whole group)
  crashed,           // a non-zero exit status or a signal
  no_output,         // ended well and left no cover
  output_too_large,  // stopped by the file-size limit, or its cover is over it
  not_started,       // the program could not be started
};

// "finished", "timed_out", ... as every form writes it.
const char* run_status_key(run_status status);

struct run_outcome {
  run_status status = run_status::not_started;
  int exit_status = 0;
  int signal = 0;           // 0: none
  std::string signal_name;  // "SIGSEGV"
  // Told by bubblewrap's exit status (128 + the number), which a program that ends with that
  // status itself gives too.
  bool through_sandbox = false;
  std::string why_not;       // not_started, output_too_large: the reason
  double seconds = 0;        // wall clock
  double limit_seconds = 0;  // the wall-clock limit it ran under
  std::uint64_t stdout_bytes = 0, stderr_bytes = 0;
  std::string stderr_head;  // the first bytes of its standard error
};

// The run came within 20% of its time limit without reaching it: its result may depend on the
// machine's load.
bool near_time_limit(const run_outcome& run);

// One line: "finished in 0.01 s", "timed_out: ended at the limit of 10.0 s",
// "crashed: ended by SIGSEGV after 0.02 s", ...
// Without `times`, no time the run took (forms that must not depend on the machine's speed).
std::string run_status_line(const run_outcome& run, bool times = true);

// One (folder, function): its run and, when the run finished, its cover's report and grade.
struct battery_cell {
  run_outcome run;
  grade cover_grade;  // of the report; maximum only for a run that did not finish
  double points = 0;  // out of the function's points
  double function_points = 0;
};

// The cell's points: the cover's score as a share of the function's points, 0 when the run did
// not finish.
battery_cell battery_cell_of(const run_outcome& run, const folder_report* report,
                             const criterion_weights& weights, double function_points);
