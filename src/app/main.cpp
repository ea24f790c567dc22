// checker-report: explains the checker's verdict on one or many submission folders, judges
// each cover against the proven minimum, and writes a text or JSON report, and on request an
// autograder's results.json, JUnit XML, an HTML page and PLA files. It writes nothing into the
// submission folders.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis.h"
#include "gradescope.h"
#include "html_report.h"
#include "json_report.h"
#include "junit.h"
#include "mistake_groups.h"
#include "pla_file.h"
#include "pla_output.h"
#include "submission_folder.h"
#include "terminal.h"
#include "text_report.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

struct command_line {
  std::string function_file;
  std::size_t output = 0;  // the output of PLA files that is read
  std::string write_pla;
  bool json = false;
  double time_limit = 10;
  bool no_minimum = false;
  std::string gradescope_file;
  std::string weights_text;
  criterion_weights weights = default_weights;
  std::string junit_file;
  bool require_minimum = false;
  std::string html_file;
  std::vector<std::string> folders;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes a whole output file; false (with a message) when it cannot.
bool write_output(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::cerr << "checker-report: " << path << ": cannot be written\n";
  return false;
}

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

// The function read from a PLA file. Throws pla_error.
boolean_function function_from_pla(const file_read& read, const std::string& name,
                                   std::size_t output) {
  return pla_function(read_pla(read.bytes.value_or(""), name), output);
}

// The folder's report, or its error when the folder or a file in it cannot be read. A folder
// without output.txt may hold the cover as output.pla; without input.txt (and with no shared
// function), the function as input.pla.
folder_report report_on(const std::string& folder, const command_line& options,
                        const file_read& shared_function,
                        const std::optional<boolean_function>& shared_pla_function) {
  folder_report failed;
  failed.folder = folder;
  if (const auto problem = folder_problem(folder)) {
    failed.folder_error = *problem;
    return failed;
  }
  submission_files files;
  decoded_parts decoded;
  file_read output = open_text_file(folder + "/output.txt");
  file_read input =
      options.function_file.empty() ? open_text_file(folder + "/input.txt") : shared_function;
  file_read output_pla, input_pla;
  if (!output.bytes && !output.error) {
    output_pla = read_whole_file(folder + "/output.pla");
  }
  if (options.function_file.empty() && !input.bytes && !input.error) {
    input_pla = read_whole_file(folder + "/input.pla");
  }
  for (const file_read* read : {&output, &input, &output_pla, &input_pla}) {
    if (read->error) {
      failed.folder_error = *read->error;
      return failed;
    }
  }
  try {
    if (output_pla.bytes) {
      // A single-output cover is the cover of whichever output was asked for.
      const pla_file cover = read_pla(*output_pla.bytes, folder + "/output.pla");
      decoded.cover = pla_cover_of(cover, cover.outputs == 1 ? 0 : options.output);
    }
    if (input_pla.bytes) {
      decoded.function = function_from_pla(input_pla, folder + "/input.pla", options.output);
    }
  } catch (const pla_error& e) {
    failed.folder_error = e.what();
    return failed;
  }
  if (shared_pla_function) {
    decoded.function = shared_pla_function;
    decoded.function_name = options.function_file;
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
  return analyse(folder, files, decoded, analysis);
}

}  // namespace

int main(int argc, char** argv) {
  const auto run_start = std::chrono::steady_clock::now();
#ifdef __GLIBC__
  // A run is short and its large tables come and go (per folder, per analysis step): memory
  // that is freed stays with the process for the next table instead of being unmapped, which
  // costs a system call and, for the next table, a page fault per 4 KiB again.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
#endif
  CLI::App app{
      "Explains the checker's verdict on each submission folder (output.txt: the cover, "
      "input.txt: the function), judges the cover against the proven minimum and summarises "
      "many folders. Nothing is written into any folder; only the files named by --gradescope, "
      "--junit and --html and the folder named by --write-pla are written. A folder without "
      "output.txt may hold the cover as output.pla, one without input.txt the function as "
      "input.pla.\n"
      "Exit status: 0 every verdict is success, 1 some verdict is an error, 2 a usage error, a "
      "folder that cannot be read or a file that cannot be written.",
      "checker-report"};
  command_line options;
  app.add_option("--function", options.function_file,
                 "the function file for every folder (instead of each folder's input.txt); a "
                 "name ending in .pla is read as a Berkeley PLA file");
  app.add_option("--output", options.output,
                 "the output of a multi-output PLA function to check, from 0 (default 0); also "
                 "picked from multi-output PLA covers");
  app.add_option("--write-pla", options.write_pla,
                 "write each folder's function, cover and minimum cover as PLA files into this "
                 "folder (one subfolder per folder when there are several)");
  app.add_flag("--json", options.json, "one JSON object per folder, one per line");
  app.add_option("--time-limit", options.time_limit,
                 "seconds for the minimum search per folder (default 10)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--no-minimum", options.no_minimum, "skip the minimum search");
  const auto gradescope =
      app.add_option("--gradescope", options.gradescope_file,
                     "write an autograder results.json for the one folder given: a test per "
                     "criterion, scored by --weights");
  app.add_option("--weights", options.weights_text,
                 "points per criterion for --gradescope (default "
                 "correct=60,prime=10,irredundant=10,products=10,literals=10; criteria not "
                 "named keep these)")
      ->needs(gradescope);
  const auto junit = app.add_option("--junit", options.junit_file,
                                    "write JUnit XML: a test case per folder, failing on errors");
  app.add_flag("--require-minimum", options.require_minimum,
               "with --junit, a correct cover with more products or literals than the minimum "
               "fails too")
      ->needs(junit)
      ->excludes("--no-minimum");
  app.add_option("--html", options.html_file,
                 "write one self-contained HTML page: per folder the summary, the failing "
                 "minterms and, up to 6 variables, Karnaugh maps of the cover and a minimum");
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
  const auto usage_error = [&](const std::string& message) {
    std::cerr << "checker-report: " << message << "\n" << app.help();
    return 2;
  };
  if (!options.gradescope_file.empty() && options.folders.size() > 1) {
    return usage_error("--gradescope grades one folder, not " +
                       std::to_string(options.folders.size()));
  }
  if (app.count("--weights")) {
    std::string problem;
    const auto weights = parse_weights(options.weights_text, problem);
    if (!weights) return usage_error("--weights: " + problem);
    options.weights = *weights;
  }

  file_read shared_function;
  if (!options.function_file.empty()) {
    shared_function = read_whole_file(options.function_file);
    if (!shared_function.bytes && !shared_function.error) {
      shared_function.error = options.function_file + ": no such file";
    }
    if (shared_function.error) return usage_error(*shared_function.error);
  }

  std::optional<boolean_function> shared_pla_function;
  if (!options.function_file.empty() && has_pla_extension(options.function_file)) {
    try {
      shared_pla_function =
          function_from_pla(shared_function, options.function_file, options.output);
    } catch (const pla_error& e) {
      std::cerr << "checker-report: " << e.what() << "\n";
      return 2;
    }
  }
  std::vector<std::string> pla_folders;
  if (!options.write_pla.empty()) {
    std::string problem;
    pla_folders = pla_output_folders(options.write_pla, options.folders, problem);
    if (pla_folders.empty()) {
      std::cerr << "checker-report: " << problem << "\n";
      return 2;
    }
  }

  const bool colour = !options.json && colour_wanted(stdout);
  std::vector<summary_row> summary;
  mistake_groups mistakes;
  std::vector<junit_case> junit_cases;
  std::vector<std::string> html_sections;
  int status = 0;
  for (std::size_t i = 0; i < options.folders.size(); ++i) {
    const std::string& folder = options.folders[i];
    const auto start = std::chrono::steady_clock::now();
    folder_report report = report_on(folder, options, shared_function, shared_pla_function);
    if (report.folder_error) {
      std::cerr << "checker-report: " << *report.folder_error << "\n";
      status = 2;
    } else if (report.result.is_error() && status == 0) {
      status = 1;
    }
    if (options.json) {
      write_json_line(std::cout, report);  // as it is made: it may be gigabytes
      std::cout << "\n";
    } else {
      std::cout << text_report(report, colour);
    }
    if (!options.json && options.folders.size() > 1) std::cout << "\n";
    std::cout.flush();
    if (!pla_folders.empty()) {
      if (const auto failed = write_pla_files(pla_folders[i], report)) {
        std::cerr << "checker-report: " << *failed << "\n";
        status = 2;
      }
    }
    // Only a few lines per folder are kept over a batch.
    summary.push_back(summary_of(report));
    if (options.folders.size() > 1) mistakes.add(report);  // shared by two folders at least
    if (!options.html_file.empty()) {
      html_sections.push_back(html_section(report, html_sections.size()));
    }
    if (!options.junit_file.empty()) {
      junit_cases.push_back(junit_case_of(report, options.require_minimum, seconds_since(start)));
    }
    if (!options.gradescope_file.empty() &&
        !write_output(options.gradescope_file,
                      gradescope_json(report, options.weights, seconds_since(run_start)))) {
      status = 2;
    }
  }
  if (!options.json && options.folders.size() > 1) {
    std::cout << summary_table(summary) << mistakes.text();
  }
  if (!options.junit_file.empty() && !write_output(options.junit_file, junit_xml(junit_cases))) {
    status = 2;
  }
  if (!options.html_file.empty() &&
      !write_output(options.html_file, html_page(summary, mistakes.text(), html_sections))) {
    status = 2;
  }
  return status;
}
