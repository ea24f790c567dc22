#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "folder_report.h"
#include "minimum.h"
#include "pla_file.h"
#include "submission.h"

// The two files of one submission as raw bytes; a missing file is empty.
struct submission_files {
  std::optional<file_bytes> output_txt;
  std::optional<file_bytes> input_txt;
  // The function comes from elsewhere (one file for every folder): its absence from the
  // folder is no fault, and its warnings name this file.
  bool shared_function = false;
  std::string input_name = "input.txt";
};

// The minimum search's time per folder when none is asked for, in seconds: a safety cap, which
// the work budget (search_options::default_budget) comes well before.
constexpr double default_time_limit_seconds = 10;

struct analysis_options {
  bool minimum = true;
  std::chrono::steady_clock::duration time_limit =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(default_time_limit_seconds));
  std::uint64_t budget = search_options::default_budget;  // work of the minimum search
  std::function<void(const search_progress&)> progress;   // may be empty
  // Whether output.txt with warnings about its form is also read as a person would.
  bool intended = true;
};

// The one reading step of a submission as the app found it: its PLA files decoded (a file
// that cannot be decoded is the report's folder error), then analysed as below.
folder_report analyse(const submission& s, const analysis_options& options);

// Decodes both files exactly as the checker does, reaches the checker's verdict and explains it.
folder_report analyse(std::string folder, const submission_files& files,
                      const analysis_options& options);

// The same with parts from PLA files. A PLA cover sets the variable count n, as output.txt's
// first line does; a PLA function fills the checker's table of 2^n entries as input.txt would
// had it listed the same minterms (ones the table does not reach make the cover wrong, a
// different input count gets a warning). Everything after decoding is shared, the checker's
// marking and verdict included.
folder_report analyse(std::string folder, const submission_files& files,
                      const decoded_parts& decoded, const analysis_options& options);
