#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// A regular file opened for reading once, read by position through that open file ever after,
// never through its name again. Opening never waits (a named pipe without a writer returns at
// once), follows links, and keeps the file open only when the open file itself is a regular
// file, so nothing swapped in between a look at the name and the opening is read.
class regular_file {
 public:
  // What was found at the name, when it is not open.
  enum class kind { regular, missing, folder, named_pipe, device, socket, other, unreadable };

  static regular_file open(const char* path);
  regular_file(regular_file&& other) noexcept;
  regular_file& operator=(regular_file&& other) noexcept;
  regular_file(const regular_file&) = delete;
  regular_file& operator=(const regular_file&) = delete;
  ~regular_file();

  bool is_open() const { return handle_ >= 0; }
  kind found() const { return found_; }
  // The system's error number when the name could not be opened or looked at (kind unreadable
  // or missing); 0 otherwise.
  int error() const { return error_; }
  // The size in bytes when it was opened.
  std::uint64_t size() const { return size_; }
  // Copies up to `size` bytes from `offset` on into `into`; returns how many. Fewer only at the
  // file's end or on a read error. Safe from several threads at once.
  std::size_t read_at(std::uint64_t offset, char* into, std::size_t size) const;
  // Whether `path` leads now to this very file (same device and file number). Always true on
  // Windows, where the identity is not compared.
  bool is_at(const char* path) const;
  // Whether a reading met fewer bytes than the size first seen: the file was cut short, or
  // could not be read, while it was read.
  bool came_short() const { return came_short_; }

 private:
  regular_file() = default;
  void close();

  int handle_ = -1;  // the descriptor (a C runtime descriptor on Windows)
  kind found_ = kind::missing;
  int error_ = 0;
  std::uint64_t size_ = 0;
  std::uint64_t device_ = 0, number_ = 0;
  mutable std::atomic<bool> came_short_{false};
};
