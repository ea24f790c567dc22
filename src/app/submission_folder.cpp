#include "submission_folder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define CHECKER_MAPS_FILES 1
#endif

namespace fs = std::filesystem;

namespace {

#ifdef CHECKER_MAPS_FILES
// The bytes of a regular file that is not empty, mapped read-only (and, where the system
// offers it, with every page mapped at once rather than at a fault per 64 KiB); nothing when
// the file cannot be mapped, so that it is read the ordinary way.
std::optional<file_bytes> mapped(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  void* address = MAP_FAILED;
  std::size_t size = 0;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::uintmax_t>(status.st_size) < std::uintmax_t{SIZE_MAX / 2}) {
    size = static_cast<std::size_t>(status.st_size);
#ifdef MAP_POPULATE
    const int flags = MAP_PRIVATE | MAP_POPULATE;
#else
    const int flags = MAP_PRIVATE;
#endif
    address = mmap(nullptr, size, PROT_READ, flags, descriptor, 0);
  }
  close(descriptor);  // the mapping stays
  if (address == MAP_FAILED) return std::nullopt;
  std::shared_ptr<const void> owner(
      address, [size](const void* at) { munmap(const_cast<void*>(at), size); });
  return file_bytes(std::move(owner), std::string_view(static_cast<const char*>(address), size));
}
#endif

}  // namespace

file_read read_whole_file(const std::string& path) {
  file_read result;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return result;
  if (error || fs::is_directory(status)) {
    result.error = path + ": cannot be read";
    return result;
  }
#ifdef CHECKER_MAPS_FILES
  if (auto bytes = mapped(path)) {
    result.bytes = std::move(bytes);
    return result;
  }
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = path + ": cannot be read";
    return result;
  }
  std::string bytes;
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size < std::uintmax_t{SIZE_MAX / 2}) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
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

file_read open_text_file(const std::string& path) {
  file_read result;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return result;
  const std::uintmax_t size = error ? 0 : fs::file_size(path, error);
  std::FILE* const file =
      error || fs::is_directory(status) ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) {
    result.error = path + ": cannot be read";
    return result;
  }
  std::fclose(file);
  result.bytes = file_bytes::on_disk(path, size);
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
