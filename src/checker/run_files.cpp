#include "run_files.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "new_file.h"
#include "regular_file.h"
#include "unfinished_file.h"

text_source text_source::file(std::string path) {
  text_source source;
  source.path_ = std::move(path);
  source.is_file_ = true;
  return source;
}

text_source text_source::memory(std::string_view bytes) {
  text_source source;
  source.bytes_ = bytes;
  return source;
}

text_reader text_source::open() const {
  if (!is_file_) return text_reader(bytes_);
  // Binary mode: the reader applies the text-mode rules itself, identically on every platform.
  // Anything but a regular file (a folder, a pipe, a device) reads as a missing file does: a
  // pipe would hold the run up for ever, a device like /dev/zero never end.
  regular_file file = regular_file::open(path_.c_str());
  if (!file.is_open()) return text_reader(std::string_view());
  const std::uint64_t size = file.size();
  return text_reader(std::make_shared<const byte_source_of<regular_file>>(std::move(file)), size);
}

std::optional<std::uint64_t> text_source::byte_size() const {
  if (!is_file_) return bytes_.size();
  const regular_file file = regular_file::open(path_.c_str());
  if (!file.is_open()) return std::nullopt;
  return file.size();
}

table_target table_target::file(std::string path) {
  table_target target;
  target.path_ = std::move(path);
  return target;
}

table_target table_target::memory(std::string& out) {
  table_target target;
  target.memory_ = &out;
  return target;
}

table_writer table_target::open() const {
  table_writer writer;
  if (memory_) {
    memory_->clear();
    writer.memory_ = memory_;
    return writer;
  }
  writer.path_ = path_;
  // A new name of this run's own; a name left by another run, or anything else there, is
  // skipped for the next.
  writer.file_.reset(create_beside(path_, true, writer.temp_path_));
#ifndef _WIN32
  // Written in 64 KiB pieces: without a stream buffer each is one write call, not two.
  if (writer.file_) std::setvbuf(writer.file_.get(), nullptr, _IONBF, 0);
#endif
  return writer;
}

table_writer::table_writer(table_writer&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      temp_path_(std::move(other.temp_path_)),
      failed_(other.failed_),
      memory_(other.memory_) {
  other.temp_path_.clear();
}

table_writer::~table_writer() { discard(); }

void table_writer::write(std::string_view text) {
  if (memory_) {
    memory_->append(text);
  } else if (file_) {
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) failed_ = true;
  }
}

void table_writer::finish() {
  if (memory_) return;
  bool written = file_ && !failed_;
  if (file_ && std::fclose(file_.release()) != 0) written = false;
  written =
      written && may_overwrite(path_.c_str()) && replace_file(temp_path_.c_str(), path_.c_str());
  if (written) {
    unwatch_unfinished();
    temp_path_.clear();
  } else {
    discard();
    std::fflush(stdout);  // the console's lines so far come first where both share a window
    std::fwrite(table_not_written_text.data(), 1, table_not_written_text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
}

void table_writer::discard() {
  file_.reset();
  if (!temp_path_.empty()) {
    unwatch_unfinished();
    std::remove(temp_path_.c_str());
  }
  temp_path_.clear();
}

void console_target::write(std::string_view text) const {
  if (stream_) {
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);  // text mode: the platform's line ends
  }
}
