#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "folder_report.h"
#include "minimum.h"

// The two files of one submission as raw bytes; a missing file is empty.
struct submission_files {
  std::optional<std::string> output_txt;
  std::optional<std::string> input_txt;
  // The function comes from elsewhere (one file for every folder): its absence from the
  // folder is no fault, and its warnings name this file.
  bool shared_function = false;
  std::string input_name = "input.txt";
};

struct analysis_options {
  bool minimum = true;
  std::chrono::steady_clock::duration time_limit = std::chrono::seconds(10);
  std::function<void(const search_progress&)> progress;  // may be empty
};

// Decodes both files exactly as the checker does, reaches the checker's verdict and explains it.
folder_report analyse(std::string folder, const submission_files& files,
                      const analysis_options& options);
