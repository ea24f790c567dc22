// The operating system's file calls, POSIX and Windows side by side, in this file alone: a
// regular file opened once and read by position, a new file created beside another and put in
// its place, and the process id that names it.

// 64-bit file offsets on 32-bit POSIX systems too, so that a file of 2 GiB or more is opened,
// sized and read by position like any other. First, before any system header.
#if !defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
#define _FILE_OFFSET_BITS 64
#endif

#include <cerrno>
#include <initializer_list>
#include <utility>

#include "new_file.h"
#include "process_id.h"
#include "regular_file.h"
#include "unfinished_file.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

unsigned long process_id() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Reading.

namespace {

#ifdef _WIN32
regular_file::kind kind_of(unsigned mode) {
  switch (mode & _S_IFMT) {
    case _S_IFREG:
      return regular_file::kind::regular;
    case _S_IFDIR:
      return regular_file::kind::folder;
    case _S_IFIFO:
      return regular_file::kind::named_pipe;
    case _S_IFCHR:
      return regular_file::kind::device;
    default:
      return regular_file::kind::other;
  }
}
#else
regular_file::kind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return regular_file::kind::regular;
  if (S_ISDIR(mode)) return regular_file::kind::folder;
  if (S_ISFIFO(mode)) return regular_file::kind::named_pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return regular_file::kind::device;
  if (S_ISSOCK(mode)) return regular_file::kind::socket;
  return regular_file::kind::other;
}
#endif

}  // namespace

regular_file regular_file::open(const char* path) {
  regular_file file;
#ifdef _WIN32
  // Opening a named pipe's client end does not wait on Windows; reading from it would, so the
  // kind is checked before anything is read.
  const int descriptor = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
  const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
  if (descriptor < 0) {
    file.error_ = errno;
    file.found_ = errno == ENOENT || errno == ENOTDIR ? kind::missing : kind::unreadable;
    return file;
  }
  file.handle_ = descriptor;
#ifdef _WIN32
  struct _stat64 status {};
  const bool looked = _fstat64(descriptor, &status) == 0;
#else
  struct stat status {};
  const bool looked = fstat(descriptor, &status) == 0;
#endif
  if (!looked) {
    file.error_ = errno;
    file.found_ = kind::unreadable;
    file.close();
    return file;
  }
  file.found_ = kind_of(status.st_mode);
  if (file.found_ != kind::regular) {
    file.close();
    return file;
  }
#ifndef _WIN32
  // Back to ordinary reads. Regular files ignore the flag on the common systems, so a failure
  // here changes nothing that matters.
  static_cast<void>(fcntl(descriptor, F_SETFL, 0));
#endif
  file.size_ = static_cast<std::uint64_t>(status.st_size);
  file.device_ = static_cast<std::uint64_t>(status.st_dev);
  file.number_ = static_cast<std::uint64_t>(status.st_ino);
  return file;
}

regular_file::regular_file(regular_file&& other) noexcept { *this = std::move(other); }

regular_file& regular_file::operator=(regular_file&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, -1);
    found_ = other.found_;
    error_ = other.error_;
    size_ = other.size_;
    device_ = other.device_;
    number_ = other.number_;
    came_short_ = other.came_short_.load();
  }
  return *this;
}

regular_file::~regular_file() { close(); }

void regular_file::close() {
  if (handle_ < 0) return;
#ifdef _WIN32
  _close(handle_);
#else
  ::close(handle_);
#endif
  handle_ = -1;
}

std::size_t regular_file::read_at(std::uint64_t offset, char* into, std::size_t size) const {
  if (handle_ < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
#ifdef _WIN32
    // A read with its own offset: the handle's position is not shared state to lock.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_));
    const std::uint64_t at = offset + done;
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    const std::size_t left = size - done;
    const DWORD wanted = static_cast<DWORD>(left < 0x40000000u ? left : 0x40000000u);
    DWORD got = 0;
    if (!ReadFile(handle, into + done, wanted, &got, &position) || got == 0) break;
    done += got;
#else
    const ssize_t got = pread(handle_, into + done, size - done, static_cast<off_t>(offset + done));
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      break;
    }
#endif
  }
  if (done < size && offset + done < size_) came_short_ = true;
  return done;
}

bool regular_file::is_at(const char* path) const {
#ifdef _WIN32
  static_cast<void>(path);
  return true;
#else
  struct stat there {};
  return stat(path, &there) == 0 && static_cast<std::uint64_t>(there.st_dev) == device_ &&
         static_cast<std::uint64_t>(there.st_ino) == number_;
#endif
}

// Writing.

namespace {

// O_EXCL with O_CREAT fails on any existing name, a link included: nothing is written through
// one. 0666 leaves the permissions to the user's umask, as fopen does.
std::FILE* create_new(const char* path, bool text) {
#ifdef _WIN32
  const int descriptor =
      _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT | (text ? _O_TEXT : _O_BINARY),
            _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, text ? "w" : "wb");
  if (!file) _close(descriptor);
#else
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, text ? "w" : "wb");
  if (!file) close(descriptor);
#endif
  return file;
}

// The signals that end a run held back in this thread while a new file is created and watched,
// so that none comes in between.
class ending_signals_held {
 public:
#ifdef _WIN32
  ending_signals_held() = default;
#else
  ending_signals_held() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~ending_signals_held() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
#endif
};

std::FILE* create_unwatched(const std::string& target, bool text, std::string& path) {
  const std::string stem = target + "." + std::to_string(process_id());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
    errno = 0;
    if (std::FILE* file = create_new(path.c_str(), text)) return file;
    if (errno != EEXIST) break;
  }
  if (errno == 0) errno = EEXIST;
  path.clear();
  return nullptr;
}

}  // namespace

std::FILE* create_beside(const std::string& target, bool text, std::string& path) {
  [[maybe_unused]] const ending_signals_held held;
  std::FILE* file = create_unwatched(target, text, path);
  const int error = errno;
  if (file) watch_unfinished(path.c_str());
  errno = error;
  return file;
}

#ifdef _WIN32

bool may_overwrite(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES ||
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
         (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool replace_file(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0) return true;
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}

#else

bool may_overwrite(const char* path) {
  struct stat status {};
  if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  return access(path, W_OK) == 0;
}

// rename replaces the entry `to` itself, whatever it is, in one step.
bool replace_file(const char* from, const char* to) { return std::rename(from, to) == 0; }

#endif
