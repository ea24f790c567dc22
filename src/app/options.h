#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gradescope.h"
#include "minimum.h"

// What checker-report was asked to do, as read from its command line.
struct command_line {
  std::string function_file;
  std::optional<std::size_t> output;  // the output of PLA files that is read; none: every one
  std::string write_pla;
  bool json = false;
  double time_limit = 10;
  std::uint64_t budget = search_options::default_budget;
  bool no_minimum = false;
  std::string gradescope_file;
  std::string weights_text;
  criterion_weights weights = default_weights;
  std::string junit_file;
  bool require_minimum = false;
  std::string html_file;
  std::vector<std::string> folders;
  std::size_t jobs = 1;  // folders analysed at once
};

// Reads the command line into `options`. Returns the exit status when the run ends here: help
// or the version shown (0), or a usage error, reported on standard error (2).
std::optional<int> read_command_line(int argc, char** argv, command_line& options);
