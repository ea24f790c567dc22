#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Writing an output file so that it is whole or not there: the text goes to a new file beside
// the target (same folder, so the same file system), which is renamed over the target only
// when every write and the close succeeded. An interrupted run (Ctrl-C, a full disk, a killed
// process) leaves the old file as it was; the new file is removed on failure and, on POSIX, on
// the signals that end a run from the terminal (SIGINT, SIGTERM, SIGHUP). A link found at the
// target is replaced, never written through.

// Why `path` cannot take an output file, found before any work is done; empty when it can. A
// target that exists and is no regular file (a named pipe, a device, a folder) is refused: a
// pipe would hold the run up until someone reads it. A read-only file is refused too. Leaves
// nothing behind.
std::optional<std::string> output_target_problem(const std::string& path);

// One output file being written. Writes after a failure are dropped; finish() says what failed.
class replaced_file {
 public:
  explicit replaced_file(std::string path);
  replaced_file(const replaced_file&) = delete;
  replaced_file& operator=(const replaced_file&) = delete;
  ~replaced_file();  // without a successful finish(), the new file is removed

  void write(std::string_view text);
  // Closes the new file and renames it over the target. Returns why that failed, if it did
  // (the path and the system's reason); the old file is then left as it was.
  std::optional<std::string> finish();

 private:
  void discard();
  std::string path_, fresh_;
  std::FILE* file_ = nullptr;  // the new file
  int error_ = 0;              // the first failure's errno; 0 while all is well
};

// Writes a whole output file as above; returns why it failed, if it did.
std::optional<std::string> write_replacing(const std::string& path, std::string_view text);
