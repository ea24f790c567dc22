#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "battery_options.h"
#include "grade.h"
#include "minimum.h"

// What checker-report was asked to do, as read from its command line. The defaults are those of
// the parts that own them; the help text is built from them.
struct command_line {
  std::string function_file;
  std::optional<std::size_t> output;  // the output of PLA files that is read; none: every one
  std::string write_pla;
  bool json = false;
  double time_limit = default_time_limit_seconds;
  std::uint64_t budget = search_options::default_budget;
  bool no_minimum = false;
  bool follow_links = false;  // submission folders that are links leading out of their listing
  bool hide_answer = false;   // no minimum cover in the text, JSON, HTML and PLA files either
  std::string gradescope_file;
  std::string gradescope_visibility;  // empty: not set
  std::string weights_text;
  criterion_weights weights = default_weights;
  std::string junit_file;
  bool require_minimum = false;
  std::string html_file;
  std::string scores_file;
  std::vector<std::string> folders;
  std::size_t jobs = 1;     // folders analysed at once
  battery_request battery;  // programs graded on a battery of functions
};

// Reads the command line into `options`. Returns the exit status when the run ends here: help
// or the version shown (0), or a usage error, reported on standard error (2).
std::optional<int> read_command_line(int argc, char** argv, command_line& options);
