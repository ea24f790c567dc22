#include "run_files.h"

#include <cstdio>
#include <ostream>
#include <utility>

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
  // Binary mode: the reader applies the text-mode rules itself, identically on every platform.
  return is_file_ ? text_reader(std::fopen(path_.c_str(), "rb")) : text_reader(bytes_);
}

std::optional<std::uint64_t> text_source::byte_size() const {
  if (!is_file_) return bytes_.size();
  // Through the C library: the C++ file-system library would add its code to every run's start.
  const std::unique_ptr<std::FILE, file_closer> file(std::fopen(path_.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(file.get());  // -1 for a folder or a file too large for a long
  if (size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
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
  } else {
    writer.file_.reset(std::fopen(path_.c_str(), "w"));  // text mode: the platform's line ends
#ifndef _WIN32
    // Written in 64 KiB pieces: without a stream buffer each is one write call, not two.
    if (writer.file_) std::setvbuf(writer.file_.get(), nullptr, _IONBF, 0);
#endif
  }
  return writer;
}

void table_writer::write(std::string_view text) {
  if (memory_) {
    memory_->append(text);
  } else if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_.get());
  }
}

void console_target::write(std::string_view text) const {
  if (stream_) {
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);  // text mode: the platform's line ends
  }
}
