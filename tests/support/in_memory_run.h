#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "run_files.h"
#include "test.h"
#include "verdict.h"

// One whole run of the checker on file contents held in memory: what the console showed, what
// "test.txt" received, and the checker with its tables for inspection.
struct in_memory_run {
  std::string output_file;  // contents of "output.txt"
  std::string input_file;   // contents of "input.txt"
  std::ostringstream console;
  std::string table;
  std::unique_ptr<test> checker;

  in_memory_run(std::string_view output_txt, std::string_view input_txt)
      : output_file(output_txt), input_file(input_txt) {
    checker = run_checker(text_source::memory(output_file), text_source::memory(input_file),
                          console, table_target::memory(table));
  }
  in_memory_run(const in_memory_run&) = delete;  // the checker reads the strings above
};

// An implicant line in which every variable is absent: sets the variable count of a run.
inline std::string blank_implicant(unsigned variables) {
  return std::string(3 * variables, ' ') + "\n";
}

// A verdict's console line, line feed included.
inline std::string line_of(verdict_kind kind) { return std::string(verdict_text(kind)) + "\n"; }
inline const std::string success_line = line_of(verdict_kind::success);
inline const std::string covered_zero_line = line_of(verdict_kind::covered_zero);
inline const std::string uncovered_one_line = line_of(verdict_kind::uncovered_one);
inline const std::string too_many_variables_line = line_of(verdict_kind::too_many_variables);

// The verdict line of a run's console text (its fourth line).
inline std::string verdict_of(const std::string& console) {
  std::istringstream lines(console);
  std::string line;
  for (int i = 0; i < 4 && std::getline(lines, line); ++i) {
  }
  return line + "\n";
}
