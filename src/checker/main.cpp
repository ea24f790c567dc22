#include <cstdio>

#include "out_of_memory.h"
#include "pause.h"
#include "run_files.h"
#include "test.h"
#include "unfinished_file.h"

// Checks the sum of products in "output.txt" against the function in "input.txt", both in the
// current folder, prints the verdict and writes the coverage table "test.txt". Arguments are
// ignored and the exit status is 0: the verdict is on the console. Only a run that runs out of
// memory ends otherwise, with a message on standard error and status 1 (after the pause, so
// that a double-clicked window shows it).
int main() {
  // Before test.txt's new file exists; a file-size limit then fails the write, not the run.
  remove_unfinished_on_signals();
#ifndef _WIN32
  // The listing goes out in 64 KiB pieces: without a stream buffer each is one write call.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#endif
  const int status = run_within_memory([] {
    run_checker(text_source::file("output.txt"), text_source::file("input.txt"),
                console_target::standard_output(), table_target::file("test.txt"));
  });
  pause_console();
  return status;
}
