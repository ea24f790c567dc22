#include "replaced_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "file_kind.h"
#include "process_id.h"
#include "visible_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string cannot_write(const std::string& path, int error) {
  return visible_name(path) + ": cannot be written (" + std::strerror(error) + ")";
}

// Creates `path` for writing only where no name exists (a link included), so that nothing is
// written through one. Null with errno set otherwise.
std::FILE* create_new(const std::string& path) {
#ifdef _WIN32
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
            _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (!file) _close(descriptor);
#else
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) close(descriptor);
#endif
  return file;
}

// A new name beside `path` for this process, and the file created under it.
std::FILE* create_beside(const std::string& path, std::string& fresh) {
  const std::string stem = path + "." + std::to_string(process_id());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fresh = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
    errno = 0;
    if (std::FILE* file = create_new(fresh)) return file;
    if (errno != EEXIST) break;
  }
  fresh.clear();
  return nullptr;
}

// The new file being written, for the signal handler: removed if the run is ended meanwhile.
// Output files are written one at a time, by the thread that prints.
#ifndef _WIN32
char unfinished[4096];
volatile std::sig_atomic_t unfinished_set = 0;

extern "C" void remove_unfinished_and_end(int signal_number) {
  if (unfinished_set) unlink(unfinished);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal_number, &plain, nullptr);
  raise(signal_number);
}

void watch_unfinished(const std::string& fresh) {
  static const bool installed = [] {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction current {};
      // A signal that the run was started to ignore stays ignored.
      if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        continue;
      }
      struct sigaction handler {};
      handler.sa_handler = remove_unfinished_and_end;
      sigemptyset(&handler.sa_mask);
      sigaction(signal_number, &handler, nullptr);
    }
    return true;
  }();
  static_cast<void>(installed);
  unfinished_set = 0;
  if (fresh.size() >= sizeof unfinished) return;  // not watched; removed on every other way out
  std::memcpy(unfinished, fresh.c_str(), fresh.size() + 1);
  unfinished_set = 1;
}

void unwatch_unfinished() { unfinished_set = 0; }
#else
void watch_unfinished(const std::string&) {}
void unwatch_unfinished() {}
#endif

bool read_only(const std::string& path) {
#ifdef _WIN32
  return _access(path.c_str(), 2) != 0;
#else
  return access(path.c_str(), W_OK) != 0;
#endif
}

}  // namespace

std::optional<std::string> output_target_problem(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);  // a link: what it leads to
  if (status.type() != fs::file_type::not_found) {
    if (error) return visible_name(path) + ": cannot be written (" + error.message() + ")";
    if (fs::is_directory(status)) return cannot_write(path, EISDIR);
    if (!fs::is_regular_file(status)) {
      return visible_name(path) + ": " + file_kind_name(status.type()) +
             ", not a regular file; output files are written to regular files only";
    }
    if (!fs::is_symlink(fs::symlink_status(path, error)) && read_only(path)) {
      return cannot_write(path, EACCES);
    }
  }
  // The folder must take a new file beside the target.
  std::string fresh;
  std::FILE* file = create_beside(path, fresh);
  if (!file) return cannot_write(path, errno);
  std::fclose(file);
  std::remove(fresh.c_str());
  return std::nullopt;
}

replaced_file::replaced_file(std::string path) : path_(std::move(path)) {
  file_ = create_beside(path_, fresh_);
  if (!file_) {
    error_ = errno != 0 ? errno : EIO;
    return;
  }
  watch_unfinished(fresh_);
}

replaced_file::~replaced_file() { discard(); }

void replaced_file::write(std::string_view text) {
  if (error_ != 0 || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    error_ = errno != 0 ? errno : EIO;
  }
}

std::optional<std::string> replaced_file::finish() {
  if (file_) {
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  }
  if (error_ == 0) {
    std::error_code error;
    const bool is_link = fs::is_symlink(fs::symlink_status(path_, error));
    if (!is_link && fs::is_regular_file(fs::status(path_, error)) && read_only(path_)) {
      error_ = EACCES;
    } else {
      fs::rename(fresh_, path_, error);
      if (error) {
        discard();
        return visible_name(path_) + ": cannot be written (" + error.message() + ")";
      }
    }
  }
  if (error_ != 0) {
    discard();
    return cannot_write(path_, error_);
  }
  unwatch_unfinished();
  fresh_.clear();
  return std::nullopt;
}

void replaced_file::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  unwatch_unfinished();
  if (!fresh_.empty()) std::remove(fresh_.c_str());
  fresh_.clear();
}

std::optional<std::string> write_replacing(const std::string& path, std::string_view text) {
  replaced_file file(path);
  file.write(text);
  return file.finish();
}
