#include "file_system.h"

#include <cerrno>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

// Opening a named pipe's client end does not wait on Windows; reading from it would, so the
// kind is checked before anything is read.
std::FILE* open_regular_file(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  struct _stat64 status {};
  if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

std::FILE* create_new_file(const char* path, bool& name_taken) {
  const int descriptor =
      _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  name_taken = descriptor < 0 && errno == EEXIST;
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "w");
  if (!file) _close(descriptor);
  return file;
}

// MoveFileEx refuses a read-only target by itself.
bool may_overwrite(const char*) { return true; }

bool replace_file(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

#else

// O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one. The
// kind is then read from the open file itself, so nothing can be swapped in between.
std::FILE* open_regular_file(const char* path) {
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  std::FILE* file = nullptr;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    // Back to ordinary reads. Regular files ignore the flag on the common systems, so a
    // failure here changes nothing that matters.
    static_cast<void>(fcntl(descriptor, F_SETFL, 0));
    file = fdopen(descriptor, "rb");
  }
  if (!file) close(descriptor);
  return file;
}

// O_EXCL with O_CREAT fails on any existing name, a link included: nothing is written through
// one. 0666 leaves the permissions to the user's umask, as fopen does.
std::FILE* create_new_file(const char* path, bool& name_taken) {
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  name_taken = descriptor < 0 && errno == EEXIST;
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "w");
  if (!file) close(descriptor);
  return file;
}

bool may_overwrite(const char* path) {
  struct stat status {};
  if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  return access(path, W_OK) == 0;
}

// rename replaces the entry `to` itself, whatever it is, in one step.
bool replace_file(const char* from, const char* to) { return std::rename(from, to) == 0; }

#endif
