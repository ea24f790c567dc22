// The page's entry points, called by its front end (page.html): the front end hands over each
// file's bytes, runs the analysis and takes the report's forms as text. One submission at a
// time, so the state is one set of files and one report.

#include <cstddef>
#include <string>
#include <utility>

#include "page_report.h"

namespace {

page_files files;
page_report report;

constexpr answer shown = PAGE_SHOWS_ANSWER ? answer::shown : answer::hidden;

}  // namespace

extern "C" {

// Forgets every file handed over and the report.
void page_clear() {
  files = page_files{};
  report = page_report{};
}

// Hands over one file: 0 input.txt, 1 output.txt, 2 input.pla, 3 output.pla, 4 the folder's name.
void page_set_file(int which, const char* bytes, std::size_t size) {
  std::string text(bytes, size);
  switch (which) {
    case 0:
      files.input_txt = std::move(text);
      break;
    case 1:
      files.output_txt = std::move(text);
      break;
    case 2:
      files.input_pla = std::move(text);
      break;
    case 3:
      files.output_pla = std::move(text);
      break;
    case 4:
      files.folder = std::move(text);
      break;
    default:
      break;
  }
}

// Analyses the files handed over; returns checker-report's exit status for them.
int page_run() {
  report = report_of_files(files, shown);
  return report.status;
}

// The last report: 0 the text, 1 the JSON line, 2 the HTML page; 3 whether the page shows the
// minimum cover ("shown" or "hidden").
const char* page_form(int which) {
  switch (which) {
    case 0:
      return report.text.c_str();
    case 1:
      return report.json.c_str();
    case 2:
      return report.html.c_str();
    default:
      return shown == answer::shown ? "shown" : "hidden";
  }
}

}  // extern "C"
