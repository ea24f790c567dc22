#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "text_reader.h"

// A file's raw bytes: held as a string, mapped from the file where the system allows it, or
// left on disk and read afresh, a chunk at a time, at each reading. Mapping spares the copy of
// a file into fresh memory; a file left on disk costs no memory at all beyond one chunk, which
// is what a file of hundreds of megabytes needs (its mapped pages would count as the process's
// memory once read). Copies share the bytes. A mapped file must not shrink while the report
// reads it.
class file_bytes {
 public:
  file_bytes() = default;
  // Implicit, so that text can be given as it is.
  file_bytes(std::string text)
      : owner_(std::make_shared<const std::string>(std::move(text))),
        bytes_(*static_cast<const std::string*>(owner_.get())),
        size_(bytes_.size()) {}
  file_bytes(const char* text) : file_bytes(std::string(text)) {}
  // Bytes that `owner` keeps alive.
  file_bytes(std::shared_ptr<const void> owner, std::string_view bytes)
      : owner_(std::move(owner)), bytes_(bytes), size_(bytes.size()) {}
  // The file at `path`, of `size` bytes when it was looked at, read only when a reader asks.
  static file_bytes on_disk(std::string path, std::uint64_t size) {
    file_bytes f;
    f.path_ = std::make_shared<const std::string>(std::move(path));
    f.size_ = size;
    return f;
  }

  // A reader of the bytes from the first one on, under the text-mode rules (text_reader.h). A
  // file on disk that can no longer be opened reads as empty.
  text_reader reader() const {
    if (path_) return text_reader(std::fopen(path_->c_str(), "rb"));
    return text_reader(bytes_);
  }
  // The bytes themselves, of bytes held or mapped (a file left on disk shows none here).
  std::string_view view() const { return bytes_; }
  operator std::string_view() const { return bytes_; }
  std::uint64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view bytes_;
  std::shared_ptr<const std::string> path_;  // set for a file left on disk
  std::uint64_t size_ = 0;
};
