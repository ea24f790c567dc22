#include "batch.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "analysis.h"
#include "batch_threads.h"
#include "folder_files.h"
#include "progress_line.h"
#include "report_outputs.h"
#include "terminal.h"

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

// One folder's files found, opened and analysed.
analysed_folder analyse_folder(const std::string& folder, const command_line& options,
                               const shared_function& function, progress_board& board) {
  analysed_folder done;
  found_submission found = find_submission(folder, function, options.output, options.follow_links);
  done.link_note = std::move(found.link_note);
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
    done.report = analyse(found.files, analysis);
    if (auto changed = changed_while_read(found)) {
      done.report = folder_report{};
      done.report.folder = folder;
      done.report.folder_error = std::move(changed);
    }
  }
  return done;
}

}  // namespace

int run_batch(const command_line& options, const shared_function& function,
              const std::vector<std::string>& pla_folders) {
  progress_board board;
  report_outputs outputs(options, pla_folders, board);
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
