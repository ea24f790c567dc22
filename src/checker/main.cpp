#include <cstdio>

#include "missing_inputs.h"
#include "out_of_memory.h"
#include "pause.h"
#include "run_files.h"
#include "test.h"
#include "unfinished_file.h"

// Checks the sum of products in "output.txt" against the function in "input.txt", both in the
// current folder, prints the verdict and writes the coverage table "test.txt". Arguments are
// ignored and the exit status is 0: the verdict is on the console; an input file that cannot be
// opened is named on standard error. Only a run that runs out of
// memory ends otherwise, with a message on standard error and status 1 (after the pause, so
// that a double-clicked window shows it).
int main() {
  // Before test.txt's new file exists; a file-size limit then fails the write, not the run.
  remove_unfinished_on_signals();
#ifndef _WIN32
  // The listing goes out in 64 KiB pieces: without a stream buffer each is one write call.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#endif
  const text_source output_txt = text_source::file("output.txt");
  const text_source input_txt = text_source::file("input.txt");
  const int status = run_within_memory([&] {
    run_checker(output_txt, input_txt, console_target::standard_output(),
                table_target::file("test.txt"));
  });
  report_missing_inputs(output_txt, input_txt);
  pause_console();
  return status;
}
