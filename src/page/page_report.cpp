#include "page_report.h"

#include <exception>
#include <new>
#include <utility>

#include "analysis.h"
#include "html_report.h"
#include "json_report.h"
#include "mistake_groups.h"
#include "standing.h"
#include "submission.h"
#include "summary.h"
#include "text_report.h"

namespace {

std::optional<file_bytes> bytes_of(const std::optional<std::string>& file) {
  if (!file) return std::nullopt;
  return file_bytes(*file);
}

// The same folder report as checker-report's for a folder holding these files.
folder_report analysed(const page_files& files) {
  submission s;
  s.folder = files.folder;
  s.output_txt = bytes_of(files.output_txt);
  s.input_txt = bytes_of(files.input_txt);
  // As in a folder: a PLA file is read only in the place of a missing text file.
  if (!files.output_txt) s.output_pla = bytes_of(files.output_pla);
  if (!files.input_txt) s.input_pla = bytes_of(files.input_pla);
  return analyse(s, analysis_options{});
}

}  // namespace

page_report report_of_files(const page_files& files, answer shown) {
  page_report page;
  folder_report report;
  try {
    report = analysed(files);
  } catch (const std::bad_alloc&) {
    // A browser tab's memory is smaller than a machine's: the page says so instead of stopping.
    report = folder_report{};
    report.folder = files.folder;
    report.folder_error = files.folder + ": too large for the memory this page may use";
  }
  if (report.folder_error) {
    page.status = 2;
  } else if (standing_of(report) != standing::correct) {  // as checker-report's exit status
    page.status = 1;
  }
  page.text = text_report(report, false, shown);
  page.json = json_line(report, shown);
  mistake_groups none;
  page.html = html_page({summary_of(report)}, none.text(), {html_section(report, 0, shown)});
  return page;
}
