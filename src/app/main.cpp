// checker-report: explains the checker's verdict on one or many submission folders, judges
// each cover against the proven minimum, and writes a text or JSON report, and on request an
// autograder's results.json, JUnit XML, an HTML page, a CSV grade sheet and PLA files. It writes
// nothing into the submission folders.

#include <iostream>
#include <string>
#include <vector>

#include "batch.h"
#include "battery_batch.h"
#include "folder_files.h"
#include "options.h"
#include "output_clash.h"
#include "pla_output.h"
#include "replaced_file.h"
#include "unfinished_file.h"
#include "visible_text.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // A run is short and its large tables come and go (per folder, per analysis step): memory
  // that is freed stays with the process for the next table instead of being unmapped, which
  // costs a system call and, for the next table, a page fault per 4 KiB again.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
#endif
  // Before the first new file exists (the tries below make some); a file-size limit then fails
  // a write, not the run.
  remove_unfinished_on_signals();
  command_line options;
  if (const auto status = read_command_line(argc, argv, options)) return *status;

  if (const auto clash = output_clash({{"--gradescope", options.gradescope_file},
                                       {"--junit", options.junit_file},
                                       {"--html", options.html_file},
                                       {"--scores", options.scores_file}},
                                      options.function_file, options.folders)) {
    std::cerr << "checker-report: " << *clash << "\n";
    return 2;
  }
  // Every file that will be written is tried first, so that no work is lost to a wrong path
  // and no named pipe or device is waited on at the end.
  for (const std::string* path :
       {&options.gradescope_file, &options.junit_file, &options.html_file, &options.scores_file}) {
    if (path->empty()) continue;
    if (const auto problem = output_target_problem(*path)) {
      std::cerr << "checker-report: " << *problem << "\n";
      return 2;
    }
  }
  if (!options.battery.dir.empty()) return run_battery(options);
  shared_function function;
  if (!options.function_file.empty()) {
    if (const auto problem =
            read_shared_function(options.function_file, options.output, function)) {
      std::cerr << "checker-report: --function " << visible_name(*problem) << "\n";
      return 2;
    }
  }
  std::vector<std::string> pla_folders;
  if (!options.write_pla.empty()) {
    std::string problem;
    pla_folders = pla_output_folders(options.write_pla, options.folders, problem);
    if (pla_folders.empty()) {
      std::cerr << "checker-report: " << visible_name(problem) << "\n";
      return 2;
    }
  }
  return run_batch(options, function, pla_folders);
}
