#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "explanation.h"
#include "folder_report.h"
#include "junit.h"
#include "mistake_groups.h"
#include "options.h"
#include "progress_line.h"
#include "summary.h"

// Where each folder's report goes once it is analysed, in the order the folders were given:
// standard output (text or JSON), --write-pla's files, and the outputs that gather many folders
// (the summary table, the shared mistakes, JUnit, the HTML page, Gradescope). Only a few lines
// per folder are kept; the files that gather folders are written whole at the end.

// One folder's report, ready to be sent to the outputs.
struct analysed_folder {
  folder_report report;
  std::string link_note;  // "class/s2 is a link to ...", for standard error
};

class report_outputs {
 public:
  report_outputs(const command_line& options, const std::vector<std::string>& pla_folders,
                 progress_board& board);

  // Sends folder `i`'s report to every output; folders come in order.
  void add(std::size_t i, const analysed_folder& done);
  // Writes the files that gather every folder; returns the exit status.
  int finish();

 private:
  const command_line& options_;
  progress_board& board_;
  const std::vector<std::string>& pla_folders_;
  bool colour_;
  // Both streams on a terminal, with the text report: a folder's error is read once, in it.
  bool one_screen_;
  answer shown_;  // whether the teacher's forms show a minimum cover
  std::vector<summary_row> summary_;
  mistake_groups mistakes_;
  std::vector<junit_case> junit_cases_;
  std::vector<std::string> html_sections_;
  // With --function, the first folder's minimum, drawn once at the page's top (html_top_), and
  // whether this folder's is the same.
  bool minimum_at_top(const folder_report& report);
  std::optional<folder_report> top_minimum_;
  std::string html_top_;
  std::string scores_;  // the grade sheet's rows so far
  int status_ = 0;
};
