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
file_read read_whole_file(const std::string& path);
// The same for a file that is read as text from the start, once or a few times: it is left on
// disk and read a chunk at a time at each reading, so that a file of any size takes no memory.
file_read open_text_file(const std::string& path);

// Empty when `folder` is a readable folder, else why not.
std::optional<std::string> folder_problem(const std::string& folder);
