#pragma once

#include <optional>
#include <string>
#include <vector>

#include "folder_report.h"

// One folder's test case, kept over a batch instead of its whole report.
struct junit_case {
  std::string name;                            // the folder
  bool error = false;                          // the folder could not be read
  std::optional<std::string> failure_message;  // one line
  std::string details;  // the explanation: the failure's text, or notes on a passing case
};

// The case of a folder: it fails when the verdict is an error, when there is no cover (or no
// function and no cover: the reason is the message) and, with `require_minimum`, when the
// correct cover has more products, then more literals, than the minimum (see criteria.h for a
// minimum that is not proven or was not searched for). The warnings about the files' form follow
// the failure's message and end its text; a passing case lists them as its notes.
junit_case junit_case_of(const folder_report& report, bool require_minimum);

// The cases of a folder: one per output when a PLA cover was checked output by output (more than
// one output, or more inputs than the tables hold), named "<folder> output K (name)", failing with
// the output's verdict in words; else the folder's one case.
std::vector<junit_case> junit_cases_of(const folder_report& report, bool require_minimum);

// JUnit XML of a batch: one test suite, one test case per folder. No times are given (the
// attribute is optional): the file depends on the folders alone, byte for byte.
std::string junit_xml(const std::vector<junit_case>& cases);
