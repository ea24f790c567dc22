#include "battery_grade.h"

#include <cstdio>

namespace {

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds < 10 ? "%.2f" : "%.1f", seconds);
  return text;
}

}  // namespace

const char* run_status_key(run_status status) {
  switch (status) {
    case run_status::finished:
      return "finished";
    case run_status::timed_out:
      return "timed_out";
    case run_status::crashed:
      return "crashed";
    case run_status::no_output:
      return "no_output";
    case run_status::output_too_large:
      return "output_too_large";
    case run_status::not_started:
      return "not_started";
  }
  return "not_started";
}

bool near_time_limit(const run_outcome& run) {
  return run.status != run_status::not_started && run.status != run_status::timed_out &&
         run.limit_seconds > 0 && run.seconds >= 0.8 * run.limit_seconds;
}

std::string run_status_line(const run_outcome& run, bool times) {
  const std::string key = run_status_key(run.status);
  const std::string after = times ? " after " + seconds_text(run.seconds) + " s" : "";
  std::string line;
  switch (run.status) {
    case run_status::finished:
      line = times ? key + " in " + seconds_text(run.seconds) + " s" : key;
      break;
    case run_status::timed_out:
      line = key + ": ended at the limit of " + seconds_text(run.limit_seconds) + " s";
      break;
    case run_status::crashed:
      if (!run.signal) {
        line = key + ": exit status " + std::to_string(run.exit_status) + after;
      } else if (run.through_sandbox) {
        line = key + ": exit status " + std::to_string(run.exit_status) +
               " through bubblewrap, as for " + run.signal_name + after;
      } else {
        line = key + ": ended by " + run.signal_name + after;
      }
      break;
    case run_status::no_output:
      line = key + ": ended well" + after + " and left no output.txt or output.pla";
      break;
    case run_status::output_too_large:
    case run_status::not_started:
      line = key + ": " + run.why_not;
      break;
  }
  if (times && near_time_limit(run)) {
    line += " (within 20% of the " + seconds_text(run.limit_seconds) + " s limit)";
  }
  return line;
}

battery_cell battery_cell_of(const run_outcome& run, const folder_report* report,
                             const criterion_weights& weights, double function_points) {
  battery_cell cell;
  cell.run = run;
  cell.function_points = function_points;
  if (run.status == run_status::finished && report) {
    cell.cover_grade = grade_of(*report, weights);
  } else {
    // Not graded: every criterion fails; the maximum is the one a cover would have had.
    folder_report none;
    none.folder_error = "not graded";
    cell.cover_grade = grade_of(none, weights);
    cell.cover_grade.points = {};
    cell.cover_grade.score = 0;
  }
  if (cell.cover_grade.maximum > 0) {
    cell.points = cell.cover_grade.score / cell.cover_grade.maximum * function_points;
  }
  return cell;
}
