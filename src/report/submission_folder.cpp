/*
 * Reads a file whole and tests whether a folder can be listed, turning file system errors into
 * messages that start with the path. A read ends in bytes, in an error, or, for a file that does
 * not exist, with neither assigned.
 */
#include "submission_folder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

file_read read_whole_file(const std::string& path) {
  file_read result;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Tested before error, which status may also set for a missing path.
  if (status.type() == fs::file_type::not_found) return result;
  if (error || fs::is_directory(status)) {
    result.error = path + ": cannot be read";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = path + ": cannot be read";
    return result;
  }
  std::string bytes;
  const std::uintmax_t size = fs::file_size(path, error);
  // The size is only a hint: the loop below reads to the end whatever it says.
  if (!error && size < std::uintmax_t{SIZE_MAX / 2}) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  // A short last chunk fails the read but leaves gcount above 0: 100,000 bytes come as 65,536 and
  // then 34,464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    result.error = path + ": cannot be read";
  } else {
    result.bytes = std::move(bytes);
  }
  return result;
}

std::optional<std::string> folder_problem(const std::string& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) return folder + ": no such folder";
  if (!fs::is_directory(folder, error)) return folder + ": not a folder";
  // Opening the listing shows whether the folder can be read, which its existence does not.
  fs::directory_iterator listing(folder, error);
  if (error) return folder + ": cannot be read (" + error.message() + ")";
  return std::nullopt;
}
