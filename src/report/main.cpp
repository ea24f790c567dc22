// checker-report: explains the checker's verdict on one or many submission folders, judges
// each cover against the proven minimum, and writes a text or JSON report. It only reads.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis.h"
#include "json_report.h"
#include "submission_folder.h"
#include "terminal.h"
#include "text_report.h"

namespace {

struct command_line {
  std::string function_file;
  bool json = false;
  double time_limit = 10;
  bool no_minimum = false;
  std::vector<std::string> folders;
};

// Shows the minimum search's progress on a terminal once it has run for a second.
class progress_line {
 public:
  explicit progress_line(std::string folder) : folder_(std::move(folder)) {}
  progress_line(const progress_line&) = delete;
  progress_line& operator=(const progress_line&) = delete;
  ~progress_line() {
    if (shown_) std::fprintf(stderr, "\r\x1b[K");
  }

  void operator()(const search_progress& p) {
    if (p.seconds < 1) return;
    shown_ = true;
    std::fprintf(stderr, "\r\x1b[K%s: minimum search %.0f s, best %zu products, at least %zu",
                 folder_.c_str(), p.seconds, p.best_products, p.lower_bound);
    std::fflush(stderr);
  }

 private:
  std::string folder_;
  bool shown_ = false;
};

// The folder's report, or its error when the folder or a file in it cannot be read.
folder_report report_on(const std::string& folder, const command_line& options,
                        const file_read& shared_function) {
  folder_report failed;
  failed.folder = folder;
  if (const auto problem = folder_problem(folder)) {
    failed.folder_error = *problem;
    return failed;
  }
  submission_files files;
  file_read output = read_whole_file(folder + "/output.txt");
  file_read input =
      options.function_file.empty() ? read_whole_file(folder + "/input.txt") : shared_function;
  for (const file_read* read : {&output, &input}) {
    if (read->error) {
      failed.folder_error = *read->error;
      return failed;
    }
  }
  files.output_txt = std::move(output.bytes);
  files.input_txt = std::move(input.bytes);
  if (!options.function_file.empty()) {
    files.shared_function = true;
    files.input_name = options.function_file;
  }

  analysis_options analysis;
  analysis.minimum = !options.no_minimum;
  analysis.time_limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options.time_limit));
  progress_line progress(folder);
  if (stream_is_terminal(stderr)) analysis.progress = std::ref(progress);
  return analyse(folder, files, analysis);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Explains the checker's verdict on each submission folder (output.txt: the cover, "
      "input.txt: the function), judges the cover against the proven minimum and summarises "
      "many folders. It only reads; nothing is written into any folder.\n"
      "Exit status: 0 every verdict is success, 1 some verdict is an error, 2 a usage error or "
      "a folder that cannot be read.",
      "checker-report"};
  command_line options;
  app.add_option("--function", options.function_file,
                 "the function file for every folder (instead of each folder's input.txt)");
  app.add_flag("--json", options.json, "one JSON object per folder, one per line");
  app.add_option("--time-limit", options.time_limit,
                 "seconds for the minimum search per folder (default 10)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--no-minimum", options.no_minimum, "skip the minimum search");
  app.add_option("folders", options.folders, "submission folders (default: the current folder)");
  app.set_version_flag("--version", std::string("checker-report ") + CHECKER_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "checker-report: " << e.what() << "\n" << app.help();
    return 2;
  }
  if (options.folders.empty()) options.folders.push_back(".");

  file_read shared_function;
  if (!options.function_file.empty()) {
    shared_function = read_whole_file(options.function_file);
    if (!shared_function.bytes && !shared_function.error) {
      shared_function.error = options.function_file + ": no such file";
    }
    if (shared_function.error) {
      std::cerr << "checker-report: " << *shared_function.error << "\n" << app.help();
      return 2;
    }
  }

  const bool colour = !options.json && colour_wanted(stdout);
  std::vector<summary_row> summary;
  int status = 0;
  for (const std::string& folder : options.folders) {
    folder_report report = report_on(folder, options, shared_function);
    if (report.folder_error) {
      std::cerr << "checker-report: " << *report.folder_error << "\n";
      status = 2;
    } else if (report.result.is_error() && status == 0) {
      status = 1;
    }
    std::cout << (options.json ? json_line(report) + "\n" : text_report(report, colour));
    if (!options.json && options.folders.size() > 1) std::cout << "\n";
    std::cout.flush();
    summary.push_back(summary_of(report));  // only a line per folder is kept over a batch
  }
  if (!options.json && options.folders.size() > 1) std::cout << summary_table(summary);
  return status;
}
