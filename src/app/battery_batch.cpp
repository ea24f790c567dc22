#include "battery_batch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "analysis.h"
#include "batch_threads.h"
#include "battery.h"
#include "battery_forms.h"
#include "folder_files.h"
#include "html_report.h"
#include "json_report.h"
#include "junit.h"
#include "path_inside.h"
#include "program_run.h"
#include "replaced_file.h"
#include "run_isolation.h"
#include "run_scratch.h"
#include "submission_folder.h"
#include "terminal.h"
#include "text_report.h"
#include "visible_text.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace fs = std::filesystem;

namespace {

// One student's folder as the runs see it.
struct student {
  std::string folder;  // as given
  std::string home;    // its canonical path; empty when it cannot be read
  std::string error;
};

// What one (folder, function) leaves for the forms.
struct run_done {
  battery_cell cell;
  std::string form;  // its text or JSON line
  bool correct = false;
  std::vector<junit_case> junit;  // with --junit
  std::string student_text;       // with --gradescope
  std::string html;               // with --html
  summary_row summary;            // with --html
};

const char* search_path() {
  const char* path = std::getenv("PATH");
  return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

run_outcome outcome_of(const program_result& r, const program_limits& limits) {
  run_outcome run;
  run.exit_status = r.exit_status;
  run.seconds = r.seconds;
  run.limit_seconds = limits.wall_seconds;
  run.stdout_bytes = r.out_bytes;
  run.stderr_bytes = r.err_bytes;
  run.stderr_head = r.err.substr(0, 4096);
  switch (r.end) {
    case program_end::not_started:
      run.status = run_status::not_started;
      run.why_not = r.why_not;
      break;
    case program_end::timed_out:
      run.status = run_status::timed_out;
      break;
    case program_end::signalled:
      run.signal = r.signal;
      run.signal_name = signal_name(r.signal);
#ifdef SIGXFSZ
      if (r.signal == SIGXFSZ) {
        run.status = run_status::output_too_large;
        run.why_not = "stopped by the limit on a written file's size (" +
                      std::to_string(limits.file_size >> 20) + " MiB)";
        break;
      }
#endif
      run.status = run_status::crashed;
      break;
    case program_end::exited:
      run.status = r.exit_status == 0 ? run_status::finished : run_status::crashed;
      break;
  }
  return run;
}

// bubblewrap ends with 128 + the signal's number when a signal ended the program it ran.
void signal_through_bubblewrap(run_outcome& run) {
  if (run.status != run_status::crashed || run.signal || run.exit_status <= 128 ||
      run.exit_status >= 128 + 32) {
    return;
  }
  run.signal = run.exit_status - 128;
  run.signal_name = signal_name(run.signal);
  run.through_sandbox = true;
}

class battery_grader {
 public:
  battery_grader(const command_line& options, const battery& functions,
                 const run_isolation& isolation, const std::vector<student>& students)
      : options_(options), functions_(functions), isolation_(isolation), students_(students) {
    limits_.wall_seconds = options.battery.time_limit;
    limits_.address_space = static_cast<std::uint64_t>(options.battery.memory_mib) << 20;
  }

  run_done run(std::size_t s, std::size_t f) const {
    const student& who = students_[s];
    const battery_function& function = functions_.functions[f];
    run_outcome outcome;
    std::optional<folder_report> report;
    if (!who.error.empty()) {
      outcome.why_not = who.error;
    } else {
      run_in_scratch(who, function, outcome, report);
    }
    const answer shown = options_.hide_answer ? answer::hidden : answer::shown;
    run_done done;
    done.cell =
        battery_cell_of(outcome, report ? &*report : nullptr, options_.weights, function.points);
    if (!report) {
      report.emplace();
      report->folder = who.folder;
      report->folder_error = run_status_line(outcome);
    }
    report->folder = who.folder;
    done.correct = outcome.status == run_status::finished && !report->folder_error &&
                   !report->result.is_error();
    const std::string cell_name = who.folder + " / " + function.name;
    if (!options_.junit_file.empty() || !options_.gradescope_file.empty()) {
      const bool finished = outcome.status == run_status::finished;
      for (junit_case& c : junit_cases_of(*report, options_.require_minimum)) {
        const std::string cover_text =
            (c.failure_message ? *c.failure_message + "\n" : std::string()) + c.details;
        if (!finished) {
          c.error = false;
          c.failure_message = run_status_line(outcome, false);
          c.details = battery_student_text(outcome, "");
        }
        c.name = cell_name + c.name.substr(std::min(c.name.size(), who.folder.size()));
        if (done.student_text.empty()) {
          done.student_text = battery_student_text(outcome, cover_text);
        }
        done.junit.push_back(std::move(c));
      }
    }
    if (!options_.html_file.empty()) {
      folder_report named = *report;
      named.folder = cell_name;
      done.html = html_section(named, s * functions_.functions.size() + f, shown);
      done.summary = summary_of(named, options_.weights);
    }
    if (options_.json) {
      std::ostringstream line;
      write_json_line(line, *report, shown);
      const std::string rest = line.str();
      done.form = "{" + battery_json_fields(function.name, done.cell, isolation_.key) +
                  rest.substr(1) + "\n";
    } else {
      done.form = battery_run_head(who.folder, function.name, outcome);
      if (outcome.status == run_status::finished) {
        done.form += text_report(*report, false, shown);
      }
      done.form += "\n";
    }
    return done;
  }

 private:
  // One run in a new scratch folder: the function written there, the program run, its cover
  // read once and analysed against the battery's function, the folder removed.
  void run_in_scratch(const student& who, const battery_function& function, run_outcome& outcome,
                      std::optional<folder_report>& report) const {
    std::string problem;
    const std::string scratch = new_scratch_folder(problem);
    if (scratch.empty()) {
      outcome.why_not = problem;
      return;
    }
    if (!write_new_file(scratch, "input.txt", function.text) ||
        (function.pla && !write_new_file(scratch, "input.pla", function.text))) {
      outcome.why_not = scratch + ": the function cannot be written there";
      remove_scratch_folder(scratch);
      return;
    }
    std::vector<std::string> words = command_words(options_.battery.words, who.home, function.name);
    const std::string inside = search_path_inside(isolation_, search_path());
    std::string path = program_path(words[0], inside, scratch, problem);
    if (!path.empty() && !visible_inside(isolation_, path, who.home)) {
      problem = words[0] +
                ": not there inside bubblewrap, which shows the system's folders and "
                "the student's folder alone";
      path.clear();
    }
    if (path.empty()) {
      outcome.why_not = problem;
    } else {
      words[0] = path;
      program_call call;
      call.words = isolated_words(isolation_, words, who.home, scratch);
      call.environment = {"PATH=" + inside, "HOME=" + scratch, "TMPDIR=" + scratch, "LANG=C.UTF-8"};
#ifdef _WIN32
      // Windows programs need to know where the system is; temporary files go to TEMP.
      const char* system_root = std::getenv("SystemRoot");
      call.environment.push_back(std::string("SystemRoot=") + (system_root ? system_root : ""));
      call.environment.insert(call.environment.end(), {"TEMP=" + scratch, "TMP=" + scratch});
#endif
      call.folder = scratch;
      call.limits = limits_;
      outcome = outcome_of(run_program(call), limits_);
      if (!isolation_.bwrap.empty()) signal_through_bubblewrap(outcome);
      if (outcome.status == run_status::finished) read_cover(scratch, function, outcome, report);
      if (outcome.status == run_status::crashed && cover_at_limit(scratch)) {
        // A process of the program's stopped by the file-size limit, and the program ended for it.
        outcome.status = run_status::output_too_large;
        outcome.why_not =
            "its cover reached the limit on a written file's size (" +
            std::to_string(limits_.file_size >> 20) + " MiB); the program " +
            (outcome.signal ? "was ended by " + outcome.signal_name
                            : "ended with exit status " + std::to_string(outcome.exit_status));
      }
    }
    remove_scratch_folder(scratch);
  }

  bool cover_at_limit(const std::string& scratch) const {
    std::error_code error;
    for (const char* name : {"output.txt", "output.pla"}) {
      const fs::path path = fs::path(scratch) / name;
      if (fs::is_regular_file(fs::symlink_status(path, error)) &&
          fs::file_size(path, error) >= limits_.file_size && !error) {
        return true;
      }
    }
    return false;
  }

  void read_cover(const std::string& scratch, const battery_function& function,
                  run_outcome& outcome, std::optional<folder_report>& report) const {
    found_submission found =
        find_submission(scratch, *function.function, options_.output, /*follow_links=*/false);
    if (found.error) {
      // Named as the program wrote it: the scratch folder's path says nothing.
      std::string error = *found.error;
      if (error.compare(0, scratch.size() + 1, scratch + "/") == 0) {
        error.erase(0, scratch.size() + 1);
      }
      report.emplace();
      report->folder_error = error;
      return;
    }
    const std::optional<file_bytes>& cover =
        found.files.output_txt ? found.files.output_txt : found.files.output_pla;
    if (!cover) {
      outcome.status = run_status::no_output;
      return;
    }
    if (cover->size() >= limits_.file_size) {
      outcome.status = run_status::output_too_large;
      outcome.why_not = "its cover is " + std::to_string(limits_.file_size >> 20) +
                        " MiB or more, the limit on a written file";
      return;
    }
    analysis_options analysis;
    analysis.minimum = !options_.no_minimum;
    analysis.time_limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options_.time_limit));
    analysis.budget = options_.budget;
    found.files.folder = function.name;
    report = analyse(found.files, analysis);
    if (auto changed = changed_while_read(found)) {
      // A process of the program's still writing (it left the group): not graded.
      report = folder_report{};
      report->folder_error = std::move(changed);
    }
  }

  const command_line& options_;
  const battery& functions_;
  const run_isolation& isolation_;
  const std::vector<student>& students_;
  program_limits limits_;
};

}  // namespace

int run_battery(const command_line& options) {
  battery functions;
  if (const auto problem = read_battery(options.battery.dir, options.output, functions)) {
    std::cerr << "checker-report: " << *problem << "\n";
    return 2;
  }
  run_isolation isolation;
  if (const auto problem = choose_isolation(options.battery.isolation, search_path(), isolation)) {
    std::cerr << "checker-report: " << *problem << "\n";
    return 2;
  }
  int status = 0;
  std::vector<student> students;
  std::error_code error;
  const fs::path battery_home = fs::canonical(options.battery.dir, error);
  const fs::path temp = fs::canonical(fs::temp_directory_path(error), error);
  for (const std::string& folder : options.folders) {
    student s{folder, "", ""};
    if (const auto problem = folder_problem(folder, s.home)) {
      s.error = *problem;
      std::cerr << "checker-report: " << visible_name(*problem) << "\n";
      status = 2;
    } else if (path_inside(temp, s.home) || path_inside(s.home, battery_home) ||
               path_inside(battery_home, s.home)) {
      // A scratch folder must lie outside every student folder, and no student folder may
      // hold the battery's answers.
      std::cerr << "checker-report: " << visible_name(folder)
                << ": holds the temporary folder or the battery, or lies in the battery; not run\n";
      return 2;
    }
    students.push_back(s);
  }
  if (path_inside(temp, battery_home)) {
    std::cerr << "checker-report: the temporary folder " << temp.string()
              << " lies inside the battery; set TMPDIR elsewhere\n";
    return 2;
  }

  battery_grader grader(options, functions, isolation, students);
  const std::size_t count_functions = functions.functions.size();
  const std::size_t total = students.size() * count_functions;
  std::vector<std::optional<run_done>> ready(total);
  batch_mutex mutex;
  batch_condition changed;
  std::size_t next = 0, taken = 0;
  const std::size_t jobs = std::max<std::size_t>(1, std::min(options.jobs, total));
  const std::size_t held = 64 * jobs;  // runs done and not yet printed, at most
  const auto work = [&] {
    mutex.lock();
    for (;;) {
      while (next < total && next >= taken + held) changed.wait(mutex);
      if (next >= total) break;
      const std::size_t i = next++;
      mutex.unlock();
      run_done done = grader.run(i / count_functions, i % count_functions);
      mutex.lock();
      ready[i] = std::move(done);
      changed.notify_all();
    }
    mutex.unlock();
  };
  std::vector<battery_row> rows(students.size());
  std::vector<std::string> names;
  for (const battery_function& f : functions.functions) names.push_back(f.name);
  std::vector<junit_case> junit_cases;
  std::vector<std::string> student_texts, html_sections;
  std::vector<summary_row> summary;
  const auto take = [&](std::size_t i, run_done done) {
    battery_row& row = rows[i / count_functions];
    row.folder = students[i / count_functions].folder;
    row.cells.push_back(done.cell);
    if (!done.correct && status == 0) status = 1;
    std::cout << done.form;
    std::cout.flush();
    for (junit_case& c : done.junit) junit_cases.push_back(std::move(c));
    student_texts.push_back(std::move(done.student_text));
    html_sections.push_back(std::move(done.html));
    summary.push_back(std::move(done.summary));
  };
  thread_group threads;
  if (jobs <= 1 || threads.start(jobs, work) == 0) {
    for (std::size_t i = 0; i < total; ++i)
      take(i, grader.run(i / count_functions, i % count_functions));
  } else {
    for (std::size_t i = 0; i < total; ++i) {
      mutex.lock();
      while (!ready[i]) changed.wait(mutex);
      run_done done = std::move(*ready[i]);
      ready[i].reset();
      taken = i + 1;
      changed.notify_all();
      mutex.unlock();
      take(i, std::move(done));
    }
    threads.join();
  }
  if (!options.json) {
    std::cout << battery_matrix(names, rows, functions.total, isolation.line);
  } else {
    std::cerr << "checker-report: " << isolation.line << "\n";
  }
  const auto write = [&status](const std::string& file, const std::string& text) {
    if (file.empty()) return;
    if (const auto problem = write_replacing(file, text)) {
      std::cerr << "checker-report: " << *problem << "\n";
      status = 2;
    }
  };
  if (!options.junit_file.empty()) write(options.junit_file, junit_xml(junit_cases));
  if (!options.gradescope_file.empty() && !rows.empty()) {
    write(options.gradescope_file,
          battery_gradescope_json(names, rows[0], student_texts, isolation.line,
                                  options.gradescope_visibility));
  }
  if (!options.html_file.empty()) {
    std::string page = html_page(summary, "", html_sections);
    const std::size_t table = page.find("<table class=\"summary\">");
    page.insert(table == std::string::npos ? 0 : table,
                battery_matrix_html(names, rows, functions.total, isolation.line));
    write(options.html_file, page);
  }
  if (!options.scores_file.empty()) {
    if (const auto problem = write_replacing(
            options.scores_file, battery_sheet(names, rows, functions.total, isolation.key))) {
      std::cerr << "checker-report: " << *problem << "\n";
      status = 2;
    }
  }
  return status;
}
