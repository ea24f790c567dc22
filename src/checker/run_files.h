#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text_reader.h"

// A text file that a run reads from its start, once per measurement or reader: a file by name,
// or bytes in memory standing in for one (tests, fuzzing).
class text_source {
 public:
  static text_source file(std::string path);
  // `bytes` must outlive every reader opened from the source.
  static text_source memory(std::string_view bytes);

  text_reader open() const;
  // The size in bytes, an upper bound of the characters a reader gets (CR LF arrives as one
  // character, and a Ctrl-Z ends the text early); nothing when it cannot be had (a missing
  // file, a folder).
  std::optional<std::uint64_t> byte_size() const;

 private:
  std::string path_;
  std::string_view bytes_;
  bool is_file_ = false;
};

// Where a run's console lines go: the process's standard output, or a stream standing in for
// it (tests, fuzzing). Standard output is written through the C library, so a run sets up no
// C++ stream: that setup costs more at start than a small run's whole work.
class console_target {
 public:
  static console_target standard_output() { return console_target(); }
  // Not explicit: a test hands its std::ostringstream where a run hands standard output.
  console_target(std::ostream& out) : stream_(&out) {}

  void write(std::string_view text) const;

 private:
  console_target() = default;
  std::ostream* stream_ = nullptr;
};

// Writes a coverage table, piece by piece, into the file or string it was opened on. A file is
// written in text mode, so each "\n" becomes the platform's line end, and closed when the
// writer ends. A file that cannot be written is skipped silently.
class table_writer {
 public:
  void write(std::string_view text);

 private:
  friend class table_target;
  std::unique_ptr<std::FILE, file_closer> file_;
  std::string* memory_ = nullptr;
};

// The file a run writes its coverage table to, or a string standing in for it.
class table_target {
 public:
  static table_target file(std::string path);
  // `out` must outlive the target.
  static table_target memory(std::string& out);

  // Discards the earlier contents (truncating the file, creating it if need be).
  table_writer open() const;

 private:
  std::string path_;
  std::string* memory_ = nullptr;
};
