#include "submission_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "path_inside.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define CHECKER_POSIX_FILES 1
#endif
namespace fs = std::filesystem;

namespace {

// What a file that is not a regular one is, for a message.
const char* kind_of(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

std::string not_regular(const std::string& path, fs::file_type type) {
  return path + ": " + kind_of(type) + ", not a regular file; only regular files are read";
}

std::string cannot_read(const std::string& path, const std::string& reason) {
  return path + ": cannot be read (" + reason + ")";
}

#ifdef CHECKER_POSIX_FILES
// Reads the regular file `path` through one descriptor, opened without waiting (a named pipe
// put in the file's place after the first look would otherwise block the open) and checked
// again once open. A file that is not empty is mapped read-only (where the system offers it,
// with every page mapped at once rather than at a fault per 64 KiB), which spares the copy.
file_read read_descriptor(const std::string& path) {
  file_read result;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    result.error = cannot_read(path, std::strerror(errno));
    return result;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    result.error = path + ": not a regular file; only regular files are read";
    return result;
  }
  if (status.st_size > 0 &&
      static_cast<std::uintmax_t>(status.st_size) < std::uintmax_t{SIZE_MAX / 2}) {
    const auto size = static_cast<std::size_t>(status.st_size);
#ifdef MAP_POPULATE
    const int flags = MAP_PRIVATE | MAP_POPULATE;
#else
    const int flags = MAP_PRIVATE;
#endif
    void* address = mmap(nullptr, size, PROT_READ, flags, descriptor, 0);
    if (address != MAP_FAILED) {
      close(descriptor);  // the mapping stays
      std::shared_ptr<const void> owner(
          address, [size](const void* at) { munmap(const_cast<void*>(at), size); });
      result.bytes =
          file_bytes(std::move(owner), std::string_view(static_cast<const char*>(address), size));
      return result;
    }
  }
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, chunk, sizeof chunk);
    if (got > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      result.error = cannot_read(path, std::strerror(errno));
      break;
    }
  }
  close(descriptor);
  if (!result.error) result.bytes = std::move(bytes);
  return result;
}
#else
file_read read_stream(const std::string& path) {
  file_read result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = path + ": cannot be read";
    return result;
  }
  std::string bytes;
  std::error_code error;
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
#endif

}  // namespace

namespace {

// Looks at `path` before it is opened: nothing when it is a regular file to read, else a result
// of its own (no bytes for a missing file, which reads as empty; an error for anything else).
std::optional<file_read> not_to_be_read(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return file_read{};
  if (error) return file_read{std::nullopt, cannot_read(path, error.message())};
  if (!fs::is_regular_file(status))
    return file_read{std::nullopt, not_regular(path, status.type())};
  return std::nullopt;
}

}  // namespace

file_read read_whole_file(const std::string& path) {
  if (auto instead = not_to_be_read(path)) return std::move(*instead);
#ifdef CHECKER_POSIX_FILES
  return read_descriptor(path);
#else
  return read_stream(path);
#endif
}

file_read open_text_file(const std::string& path) {
  if (auto instead = not_to_be_read(path)) return std::move(*instead);
  file_read result;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) {
    result.error = cannot_read(path, error.message());
    return result;
  }
  // Opened once now, so that a file that cannot be read is said here and not read as empty.
  std::FILE* const file = std::fopen(path.c_str(), "rb");
  if (!file) {
    result.error = cannot_read(path, std::strerror(errno));
    return result;
  }
  std::fclose(file);
  result.bytes = file_bytes::on_disk(path, size);
  return result;
}

namespace {

// Why the file `name` of a submission folder is not read: a link that leads out of the folder.
// Its target is never opened, so that no other file's contents reach the report.
std::optional<std::string> link_problem(const std::string& folder, const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
  const fs::path target = fs::weakly_canonical(path, error);
  const fs::path home = error ? fs::path() : fs::canonical(folder, error);
  if (error || !path_inside(target, home)) {
    return path + ": a link that leads out of the submission folder; not followed";
  }
  return std::nullopt;
}

}  // namespace

file_read read_submission_file(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (auto problem = link_problem(folder, path)) return {std::nullopt, std::move(problem)};
  return read_whole_file(path);
}

file_read open_submission_text(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (auto problem = link_problem(folder, path)) return {std::nullopt, std::move(problem)};
  return open_text_file(path);
}

std::optional<std::string> folder_problem(const std::string& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return folder + ": no such folder";
  if (error == std::errc::filename_too_long) {
    return folder + ": the path is longer than the system allows";
  }
  if (error) return cannot_read(folder, error.message());
  if (!fs::is_directory(status)) return folder + ": not a folder";
  fs::directory_iterator listing(folder, error);
  if (error) return folder + ": cannot be read (" + error.message() + ")";
  return std::nullopt;
}
