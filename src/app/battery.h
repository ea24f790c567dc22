#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "submission.h"

// The battery of functions that students' programs are graded on: a folder whose entries, in
// name order, are the functions (NAME.txt a minterm list as input.txt, NAME.pla a PLA file, or a
// folder NAME/ holding input.txt or input.pla), and an optional points.csv weighing them. Every
// entry is read and checked before any program runs; the battery's own bytes are what each
// cover is graded against.

struct battery_function {
  std::string name;                           // NAME
  std::string file;                           // where it was read, for messages
  bool pla = false;                           // a PLA file: written as input.pla too
  std::string text;                           // its bytes, written into each scratch folder
  std::shared_ptr<shared_function> function;  // decoded once
  double points = 0;
};

struct battery {
  std::vector<battery_function> functions;
  double total = 0;      // of the points
  bool weighed = false;  // points.csv gave the points
};

// Reads the battery folder `dir`; `output` as --output. Returns why it cannot be used (the
// file and the line), if it cannot.
std::optional<std::string> read_battery(const std::string& dir, std::optional<std::size_t> output,
                                        battery& read);

// The minterm list's first malformed line, as "line N: why", or nothing: every line a decimal
// number below 65536, a leading x for a don't-care, no empty line but a last one.
std::optional<std::string> minterm_list_problem(const std::string& text);

// points.csv read against the functions' names: a header "function,points", then one row per
// function, each named once, with a non-negative number of points. Fills the points in.
std::optional<std::string> read_points(const std::string& file, const std::string& text,
                                       battery& read);
