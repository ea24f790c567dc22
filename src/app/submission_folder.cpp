// 64-bit file offsets on 32-bit POSIX systems too, so that a file of 2 GiB or more is opened,
// sized and read by position like any other. First, before any system header.
#if !defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
#define _FILE_OFFSET_BITS 64
#endif

#include "submission_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "file_kind.h"
#include "path_inside.h"
#include "submission.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define CHECKER_POSIX_FILES 1
#else
#include <sys/stat.h>

#include "batch_threads.h"
#endif
namespace fs = std::filesystem;

namespace {

std::string not_regular(const std::string& path, fs::file_type type) {
  return path + ": " + file_kind_name(type) + ", not a regular file; only regular files are read";
}

std::string cannot_read(const std::string& path, const std::string& reason) {
  return path + ": cannot be read (" + reason + ")";
}

std::string leads_out(const std::string& path) {
  return path + ": a link that leads out of the submission folder; not followed";
}

// Looks at `path` before it is opened: nothing when it is a regular file to open, else a result
// of its own (no bytes for a missing file, which reads as empty; an error for anything else).
// Opening a device can itself do something, so its kind is known before.
std::optional<file_read> not_to_be_opened(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return file_read{};
  if (error) return file_read{std::nullopt, cannot_read(path, error.message())};
  if (!fs::is_regular_file(status)) {
    return file_read{std::nullopt, not_regular(path, status.type())};
  }
  return std::nullopt;
}

// Why the file at `path` of a submission folder (`home`, canonical) is not opened: a link that
// leads out of the folder, found by its name.
std::optional<std::string> link_problem(const std::string& path, const fs::path& home) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
  const fs::path target = fs::weakly_canonical(path, error);
  if (error || home.empty() || !path_inside(target, home)) return leads_out(path);
  return std::nullopt;
}

#ifdef CHECKER_POSIX_FILES

// An open file, read by position (pread), so that readings from several threads need no lock.
class open_file final : public byte_source {
 public:
  explicit open_file(int descriptor) : descriptor_(descriptor) {}
  ~open_file() override { close(descriptor_); }

  std::size_t read_at(std::uint64_t offset, char* into, std::size_t size) const override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got =
          pread(descriptor_, into + done, size - done, static_cast<off_t>(offset + done));
      if (got > 0) {
        done += static_cast<std::size_t>(got);
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
    return done;
  }

 private:
  int descriptor_;
};

fs::file_type type_of(mode_t mode) {
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISFIFO(mode)) return fs::file_type::fifo;
  if (S_ISCHR(mode)) return fs::file_type::character;
  if (S_ISBLK(mode)) return fs::file_type::block;
  if (S_ISSOCK(mode)) return fs::file_type::socket;
  return fs::file_type::unknown;
}

// Where the open file leads, checked on the file itself: the file its name leads to now must
// lie in `home` and be the very file that was opened (same device and file number), or a link
// swapped in between the first look and the opening is caught either way.
std::optional<std::string> opened_elsewhere(const std::string& path, const fs::path& home,
                                            const struct stat& opened) {
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (!error && !path_inside(target, home)) return leads_out(path);
  struct stat there {};
  if (error || stat(target.c_str(), &there) != 0 || there.st_dev != opened.st_dev ||
      there.st_ino != opened.st_ino) {
    return path + ": changed while it was being opened; not read";
  }
  return std::nullopt;
}

// O_NONBLOCK: a named pipe put in the file's place after the first look would otherwise hold
// the open up for ever. The kind is then read from the open file itself.
file_read open_checked(const std::string& path, const fs::path* home) {
  if (auto instead = not_to_be_opened(path)) return std::move(*instead);
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return {};  // gone since the first look: as missing
    return {std::nullopt, cannot_read(path, std::strerror(errno))};
  }
  const auto file = std::make_shared<const open_file>(descriptor);
  struct stat status {};
  if (fstat(descriptor, &status) != 0)
    return {std::nullopt, cannot_read(path, std::strerror(errno))};
  if (!S_ISREG(status.st_mode)) return {std::nullopt, not_regular(path, type_of(status.st_mode))};
  if (home) {
    if (auto problem = opened_elsewhere(path, *home, status)) return {std::nullopt, problem};
  }
  // Back to ordinary reads; regular files ignore the flag on the common systems.
  static_cast<void>(fcntl(descriptor, F_SETFL, 0));
  return {file_bytes::in_source(file, static_cast<std::uint64_t>(status.st_size)), std::nullopt};
}

#else

// An open C file, read by position under a lock (a seek and a read are two steps).
class open_file final : public byte_source {
 public:
  explicit open_file(std::FILE* file) : file_(file) {}
  ~open_file() override { std::fclose(file_); }

  std::size_t read_at(std::uint64_t offset, char* into, std::size_t size) const override {
    mutex_.lock();
    std::size_t done = 0;
    if (_fseeki64(file_, static_cast<long long>(offset), SEEK_SET) == 0) {
      done = std::fread(into, 1, size, file_);
    }
    mutex_.unlock();
    return done;
  }

 private:
  std::FILE* file_;
  mutable batch_mutex mutex_;
};

// Windows: the name is checked for links before the opening only (links are rare there and
// need rights to make).
file_read open_checked(const std::string& path, const fs::path*) {
  if (auto instead = not_to_be_opened(path)) return std::move(*instead);
  std::FILE* const opened = std::fopen(path.c_str(), "rb");
  if (!opened) return {std::nullopt, cannot_read(path, std::strerror(errno))};
  const auto file = std::make_shared<const open_file>(opened);
  struct _stat64 status {};
  if (_fstat64(_fileno(opened), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    return {std::nullopt, path + ": not a regular file; only regular files are read"};
  }
  return {file_bytes::in_source(file, static_cast<std::uint64_t>(status.st_size)), std::nullopt};
}

#endif

}  // namespace

file_read open_regular_file(const std::string& path) { return open_checked(path, nullptr); }

file_read open_submission_file(const std::string& folder, const std::string& home,
                               const std::string& name) {
  const std::string path = path_in_folder(folder, name);
  const fs::path home_path(home);
  if (auto problem = link_problem(path, home_path)) return {std::nullopt, std::move(problem)};
  return open_checked(path, &home_path);
}

std::optional<std::string> folder_problem(const std::string& folder, std::string& home) {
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
  home = fs::canonical(folder, error).string();
  if (error) return cannot_read(folder, error.message());
  return std::nullopt;
}
