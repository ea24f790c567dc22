#include "output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "visible_text.h"

namespace {

std::string cannot_write(const std::string& path, int error) {
  return visible_name(path) + ": cannot be written (" + std::strerror(error) + ")";
}

}  // namespace

std::optional<std::string> output_problem(const std::string& path) {
  std::error_code ignored;
  const bool existed = std::filesystem::exists(path, ignored);
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "ab");  // opened to append: nothing is changed
  if (!file) return cannot_write(path, errno);
  std::fclose(file);
  if (!existed) std::filesystem::remove(path, ignored);
  return std::nullopt;
}

bool write_output(const std::string& path, const std::string& text) {
  // Written whole to a new file beside the target, then renamed over it: a run that stops
  // half-way leaves the old file as it was, and a link found at `path` is replaced, never written
  // through.
  const std::string fresh = path + ".new";
  std::error_code ignored;
  std::filesystem::remove(fresh, ignored);
  errno = 0;
  std::FILE* file = std::fopen(fresh.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int error = errno;
  if (file && std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) {
    std::error_code renamed;
    std::filesystem::rename(fresh, path, renamed);
    if (!renamed) return true;
    error = renamed.value();
  }
  if (file) std::filesystem::remove(fresh, ignored);
  std::cerr << "checker-report: " << cannot_write(path, error) << "\n";
  return false;
}
