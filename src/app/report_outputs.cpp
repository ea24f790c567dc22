#include "report_outputs.h"

#include <iostream>
#include <string_view>
#include <utility>

#include "gradescope.h"
#include "html_report.h"
#include "json_report.h"
#include "junit.h"
#include "pla_output.h"
#include "replaced_file.h"
#include "score_sheet.h"
#include "standing.h"
#include "terminal.h"
#include "text_report.h"
#include "visible_text.h"

namespace {

// Text for the terminal, line by line, with what could drive it shown as \xNN.
std::string visible_lines(const std::string& text) {
  std::string out;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    out += visible_name(std::string_view(text).substr(from, end - from));
    if (end < text.size()) out += '\n';
    from = end + 1;
  }
  return out;
}

// Writes an output file whole (replaced_file.h); false, with the reason on standard error, when
// it cannot.
bool written(const std::string& path, std::string_view text) {
  if (const auto problem = write_replacing(path, text)) {
    std::cerr << "checker-report: " << *problem << "\n";
    return false;
  }
  return true;
}

}  // namespace

report_outputs::report_outputs(const command_line& options,
                               const std::vector<std::string>& pla_folders, progress_board& board)
    : options_(options),
      board_(board),
      pla_folders_(pla_folders),
      colour_(!options.json && colour_wanted(stdout)),
      one_screen_(!options.json && stream_is_terminal(stdout) && stream_is_terminal(stderr)),
      shown_(options.hide_answer ? answer::hidden : answer::shown) {}

void report_outputs::add(std::size_t i, const analysed_folder& done) {
  const folder_report& report = done.report;
  const bool many = options_.folders.size() > 1;
  std::string problems;  // for standard error
  if (!done.link_note.empty()) problems += "checker-report: " + visible_name(done.link_note) + "\n";
  if (report.folder_error) {
    if (!one_screen_) problems += "checker-report: " + visible_name(*report.folder_error) + "\n";
    status_ = 2;
  } else if (standing_of(report) != standing::correct && status_ == 0) {
    status_ = 1;
  }
  // The JSON line is written as it is made (it may be gigabytes); the text is cut short.
  std::string text = options_.json ? std::string() : text_report(report, colour_, shown_);
  if (!options_.json && many) text += "\n";
  if (!pla_folders_.empty()) {
    if (const auto failed = write_pla_files(pla_folders_[i], report, shown_)) {
      problems += "checker-report: " + visible_name(*failed) + "\n";
      status_ = 2;
    }
  }
  board_.print([&] {
    std::cerr << problems;
    if (options_.json) {
      write_json_line(std::cout, report, shown_);
      std::cout << "\n";
    } else {
      std::cout << text;
    }
    std::cout.flush();
  });
  summary_.push_back(summary_of(report, options_.weights));
  if (many) mistakes_.add(report, shown_);  // shared by two folders at least
  if (!options_.html_file.empty()) {
    html_sections_.push_back(html_section(report, html_sections_.size(), shown_, options_.weights,
                                          minimum_at_top(report)));
  }
  if (!options_.junit_file.empty()) {
    for (junit_case& c : junit_cases_of(report, options_.require_minimum)) {
      junit_cases_.push_back(std::move(c));
    }
  }
  if (!options_.scores_file.empty()) scores_ += score_sheet_row(report, options_.weights);
  if (!options_.gradescope_file.empty() &&
      !written(options_.gradescope_file,
               gradescope_json(report, options_.weights, options_.gradescope_visibility))) {
    status_ = 2;
  }
}

bool report_outputs::minimum_at_top(const folder_report& report) {
  const bool shared = !options_.function_file.empty() && options_.folders.size() > 1;
  if (!shared || shown_ != answer::shown || !report.minimum || report.minimum->cover.empty()) {
    return false;
  }
  if (!top_minimum_) {
    // The first folder's minimum goes to the top; only what same_minimum compares is kept.
    top_minimum_.emplace();
    top_minimum_->variables = report.variables;
    top_minimum_->minimum = report.minimum;
    html_top_ = html_shared_minimum(report, options_.function_file);
  }
  return same_minimum(report, *top_minimum_);
}

int report_outputs::finish() {
  if (!options_.json && options_.folders.size() > 1) {
    std::cout << summary_table(summary_) << visible_lines(mistakes_.text());
  }
  if (!options_.junit_file.empty() && !written(options_.junit_file, junit_xml(junit_cases_))) {
    status_ = 2;
  }
  if (!options_.html_file.empty() &&
      !written(options_.html_file,
               html_page(summary_, mistakes_.text(), html_sections_, html_top_))) {
    status_ = 2;
  }
  if (!options_.scores_file.empty() &&
      !written(options_.scores_file, score_sheet_header() + scores_)) {
    status_ = 2;
  }
  return status_;
}
