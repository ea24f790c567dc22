#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "run_files.h"
#include "test.h"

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
    checker = std::make_unique<test>(text_source::memory(output_file),
                                     text_source::memory(input_file), console);
    checker->read_impl();
    checker->read_min();
    checker->check();
    checker->print(table_target::memory(table));
  }
  in_memory_run(const in_memory_run&) = delete;  // the checker reads the strings above
};

// An implicant line in which every variable is absent: sets the variable count of a run.
inline std::string blank_implicant(unsigned variables) {
  return std::string(3 * variables, ' ') + "\n";
}

// The verdict lines.
constexpr std::string_view success_line = "Gratulacje program dziala poprawnie!!!!!!!\n";
constexpr std::string_view covered_zero_line = "Blad sa pokryte zera!!!!!!!\n";
constexpr std::string_view uncovered_one_line = "Blad sa niepokryte jedynki!!!!!!!\n";
constexpr std::string_view too_many_variables_line = "Blad za duzo zmiennych!!!!!!!\n";

// The verdict line of a run's console text (its fourth line).
inline std::string verdict_of(const std::string& console) {
  std::istringstream lines(console);
  std::string line;
  for (int i = 0; i < 4 && std::getline(lines, line); ++i) {
  }
  return line + "\n";
}
