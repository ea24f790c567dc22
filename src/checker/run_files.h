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
// written in text mode, so each "\n" becomes the platform's line end. It is written under a new
// name in the same folder and put in the file's place by finish() in one step: nothing is ever
// written through a link, and a table that fails half-way leaves the old file as it was. A
// writer that ends without finish() removes its unfinished file.
class table_writer {
 public:
  table_writer() = default;
  table_writer(table_writer&& other) noexcept;
  table_writer& operator=(table_writer&&) = delete;
  ~table_writer();

  void write(std::string_view text);
  // Closes the table and puts it in place. When the file cannot be written (a read-only file or
  // folder, say), writes one line to standard error and leaves the old file as it was.
  void finish();

 private:
  friend class table_target;
  void discard();

  std::unique_ptr<std::FILE, file_closer> file_;
  std::string path_;       // the table's name
  std::string temp_path_;  // the new file written first; empty when none could be made
  bool failed_ = false;    // a write came short
  std::string* memory_ = nullptr;
};

// The file a run writes its coverage table to, or a string standing in for it.
class table_target {
 public:
  static table_target file(std::string path);
  // `out` must outlive the target.
  static table_target memory(std::string& out);

  // Starts a new table; the earlier contents stay until the writer's finish().
  table_writer open() const;

 private:
  std::string path_;
  std::string* memory_ = nullptr;
};

// The line written to standard error when the table file cannot be written ("error, cannot
// write the file test.txt"), without its line feed.
inline constexpr std::string_view table_not_written_text =
    "Blad nie mozna zapisac pliku test.txt!!!!!!!";
