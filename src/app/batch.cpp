#include "batch.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <utility>

#include "batch_threads.h"
#include "gradescope.h"
#include "html_report.h"
#include "json_report.h"
#include "junit.h"
#include "mistake_groups.h"
#include "output_files.h"
#include "pla_output.h"
#include "progress_line.h"
#include "terminal.h"
#include "text_report.h"
#include "visible_text.h"

namespace {

// Reports held at most per thread (being analysed or waiting to be printed), whatever their
// size; and, while the reports waiting to be printed take less than small_reports_bytes, up to
// small_held_per_job per thread. Most of a class's reports are small, and one slow search must
// not stall the other threads once they are a few folders ahead of it.
constexpr std::size_t held_per_job = 4;
constexpr std::size_t small_held_per_job = 64;
constexpr std::size_t small_reports_bytes = std::size_t{64} << 20;

// About what a report holds in memory: its products (a few bytes each), its lists and its
// minimum's cover.
std::size_t bytes_held(const folder_report& r) {
  std::size_t bytes = 8 * r.products.size() +
                      4 * (r.ones.size() + r.dont_cares.size() + r.ones_beyond_table.size() +
                           r.uncovered_ones.size()) +
                      24 * r.covered_zeros.size();
  if (r.minimum) bytes += 4 * (r.minimum->cover.size() + r.minimum->independent_ones.size());
  for (const std::string& warning : r.warnings) bytes += warning.size();
  return bytes;
}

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

// One folder's report, ready to be printed.
struct analysed_folder {
  folder_report report;
};

analysed_folder analyse_folder(const std::string& folder, const command_line& options,
                               const shared_function& function, progress_board& board) {
  analysed_folder done;
  folder_files found = find_folder_files(folder, function, options.output);
  if (found.error) {
    done.report.folder = folder;
    done.report.folder_error = std::move(found.error);
  } else {
    analysis_options analysis;
    analysis.minimum = !options.no_minimum;
    analysis.time_limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.time_limit));
    analysis.budget = options.budget;
    progress_line progress(board, folder);
    if (stream_is_terminal(stderr)) analysis.progress = std::ref(progress);
    done.report = analyse(folder, found.files, found.decoded, analysis);
  }
  return done;
}

// What the batch gathers from every folder, in the order given: only a few lines per folder
// are kept.
class batch_outputs {
 public:
  batch_outputs(const command_line& options, const std::vector<std::string>& pla_folders,
                progress_board& board)
      : options_(options),
        board_(board),
        pla_folders_(pla_folders),
        colour_(!options.json && colour_wanted(stdout)) {}

  void add(std::size_t i, const analysed_folder& done);
  int finish();

 private:
  const command_line& options_;
  progress_board& board_;
  const std::vector<std::string>& pla_folders_;
  bool colour_;
  std::vector<summary_row> summary_;
  mistake_groups mistakes_;
  std::vector<junit_case> junit_cases_;
  std::vector<std::string> html_sections_;
  int status_ = 0;
};

void batch_outputs::add(std::size_t i, const analysed_folder& done) {
  const folder_report& report = done.report;
  const bool many = options_.folders.size() > 1;
  std::string problems;  // for standard error
  if (report.folder_error) {
    problems += "checker-report: " + visible_name(*report.folder_error) + "\n";
    status_ = 2;
  } else if (report.result.is_error() && status_ == 0) {
    status_ = 1;
  }
  // The JSON line is written as it is made (it may be gigabytes); the text is cut short.
  std::string text = options_.json ? std::string() : text_report(report, colour_);
  if (!options_.json && many) text += "\n";
  if (!pla_folders_.empty()) {
    if (const auto failed = write_pla_files(pla_folders_[i], report)) {
      problems += "checker-report: " + visible_name(*failed) + "\n";
      status_ = 2;
    }
  }
  board_.print([&] {
    std::cerr << problems;
    if (options_.json) {
      write_json_line(std::cout, report);
      std::cout << "\n";
    } else {
      std::cout << text;
    }
    std::cout.flush();
  });
  summary_.push_back(summary_of(report));
  if (many) mistakes_.add(report);  // shared by two folders at least
  if (!options_.html_file.empty()) {
    html_sections_.push_back(html_section(report, html_sections_.size()));
  }
  if (!options_.junit_file.empty()) {
    for (junit_case& c : junit_cases_of(report, options_.require_minimum)) {
      junit_cases_.push_back(std::move(c));
    }
  }
  if (!options_.gradescope_file.empty() &&
      !write_output(options_.gradescope_file, gradescope_json(report, options_.weights))) {
    status_ = 2;
  }
}

int batch_outputs::finish() {
  if (!options_.json && options_.folders.size() > 1) {
    std::cout << summary_table(summary_) << visible_lines(mistakes_.text());
  }
  if (!options_.junit_file.empty() && !write_output(options_.junit_file, junit_xml(junit_cases_))) {
    status_ = 2;
  }
  if (!options_.html_file.empty() &&
      !write_output(options_.html_file, html_page(summary_, mistakes_.text(), html_sections_))) {
    status_ = 2;
  }
  return status_;
}

}  // namespace

int run_batch(const command_line& options, const shared_function& function,
              const std::vector<std::string>& pla_folders) {
  progress_board board;
  batch_outputs outputs(options, pla_folders, board);
  const std::vector<std::string>& folders = options.folders;
  const std::size_t jobs = std::min(options.jobs, folders.size());

  // `jobs` threads analyse; this one takes each folder's report in the order given, prints it
  // and lets it go. A folder is started only while fewer than `held` folders are analysed or
  // waiting to be printed, or fewer than `small_held` while the waiting reports are small, so
  // that memory stays bounded however slow one folder is: at most `held` reports of any size,
  // `jobs` more begun under the small rule, and small_reports_bytes. `held` is a few times
  // `jobs`: with `jobs` alone, one search that runs long would hold the other threads up until
  // it ends, and a class's few long searches would run one after the other.
  const std::size_t held = held_per_job * jobs, small_held = small_held_per_job * jobs;
  batch_mutex mutex;
  batch_condition changed;
  std::vector<std::optional<analysed_folder>> ready(folders.size());
  std::size_t next = 0;           // the next folder to start
  std::size_t taken = 0;          // folders whose reports this thread has taken
  std::size_t waiting_bytes = 0;  // of the reports analysed and not yet taken
  const auto may_start = [&] {
    return next < taken + held ||
           (next < taken + small_held && waiting_bytes < small_reports_bytes);
  };
  const auto analyse_in_turn = [&] {
    mutex.lock();
    for (;;) {
      while (next < folders.size() && !may_start()) changed.wait(mutex);
      if (next >= folders.size()) break;
      const std::size_t i = next++;
      mutex.unlock();
      analysed_folder done = analyse_folder(folders[i], options, function, board);
      const std::size_t bytes = bytes_held(done.report);
      mutex.lock();
      ready[i] = std::move(done);
      waiting_bytes += bytes;
      changed.notify_all();
    }
    mutex.unlock();
  };
  thread_group threads;
  if (jobs <= 1 || threads.start(jobs, analyse_in_turn) == 0) {
    for (std::size_t i = 0; i < folders.size(); ++i) {
      outputs.add(i, analyse_folder(folders[i], options, function, board));
    }
    return outputs.finish();
  }
  for (std::size_t i = 0; i < folders.size(); ++i) {
    mutex.lock();
    while (!ready[i]) changed.wait(mutex);
    analysed_folder done = std::move(*ready[i]);
    ready[i].reset();
    waiting_bytes -= bytes_held(done.report);
    taken = i + 1;
    changed.notify_all();
    mutex.unlock();
    outputs.add(i, done);
  }
  threads.join();
  return outputs.finish();
}
