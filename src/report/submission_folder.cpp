#include "submission_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

file_read read_whole_file(const std::string& path) {
  file_read result;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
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
  result.bytes = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) result.error = path + ": cannot be read";
  return result;
}

std::optional<std::string> folder_problem(const std::string& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) return folder + ": no such folder";
  if (!fs::is_directory(folder, error)) return folder + ": not a folder";
  fs::directory_iterator listing(folder, error);
  if (error) return folder + ": cannot be read (" + error.message() + ")";
  return std::nullopt;
}
