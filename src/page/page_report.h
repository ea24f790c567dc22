#pragma once

#include <optional>
#include <string>

#include "explanation.h"

// checker-report's analysis of one submission whose files are already in memory, as the page in
// a browser has them: the report in the forms the page shows. No file is opened here; whoever
// holds the bytes (a browser's file picker, a link's address) hands them over.

// The files a student picks; a file not picked has no bytes (an empty file is empty bytes).
struct page_files {
  std::string folder = "submission";  // the name the report gives the submission
  std::optional<std::string> input_txt, output_txt, input_pla, output_pla;
};

// One submission's report as checker-report gives it for one folder: the text (uncoloured), the
// JSON line, the HTML page, and the exit status (0 correct, 1 a wrong cover or nothing to check,
// 2 nothing to analyse).
struct page_report {
  std::string text;
  std::string json;
  std::string html;
  int status = 0;
};

page_report report_of_files(const page_files& files, answer shown);
