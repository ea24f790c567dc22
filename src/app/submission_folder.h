#pragma once

#include <optional>
#include <string>

#include "file_bytes.h"

// Reading a submission's files from disk: the whole file as raw bytes, or nothing when it does
// not exist. A file that exists but cannot be read is an error, so that it is not mistaken for
// a missing one.
struct file_read {
  std::optional<file_bytes> bytes;
  std::optional<std::string> error;
};

// Reads a regular file. Anything else (a named pipe, a device, a folder) is an error and is not
// opened for reading: a pipe would wait for a writer for ever, a device could be endless.
file_read read_whole_file(const std::string& path);

// Reads the file `name` of a submission folder. A submission comes from someone else: a link
// that leads out of the folder is an error (its target is not read, so that no other file's
// contents reach the report); a link to a file inside the folder is read as that file.
file_read read_submission_file(const std::string& folder, const std::string& name);

// The same for a regular file that is read as text from the start, once or a few times: it is
// left on disk and read a chunk at a time at each reading, so that a file of any size takes no
// memory. The folder is not written while it is graded: a file swapped for another kind in the
// meantime is not looked at again.
file_read open_text_file(const std::string& path);
file_read open_submission_text(const std::string& folder, const std::string& name);

// Empty when `folder` is a readable folder, else why not.
std::optional<std::string> folder_problem(const std::string& folder);
