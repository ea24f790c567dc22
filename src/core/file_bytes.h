#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "text_reader.h"

// A file's raw bytes: held as a string, or left in a file opened once and read, a chunk at a
// time, through that open file at each reading. A file left open costs no memory beyond one
// chunk per reading, which is what a file of hundreds of megabytes needs, and is never looked
// up by name again, so that no file put in its place is read. Copies share the bytes.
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
  // The first `size` bytes of `source` (its size when it was opened), read only when a reader
  // asks. Every reading sees at most these bytes: a file that grows meanwhile adds nothing, one
  // that shrinks ends early.
  static file_bytes in_source(std::shared_ptr<const byte_source> source, std::uint64_t size) {
    file_bytes f;
    f.source_ = std::move(source);
    f.size_ = size;
    return f;
  }

  // A reader of the bytes from the first one on, under the text-mode rules (text_reader.h).
  text_reader reader() const {
    if (source_) return text_reader(source_, size_);
    return text_reader(bytes_);
  }
  // The same bytes held in memory: a file left open is read whole, through its open file.
  file_bytes held() const {
    if (!source_) return *this;
    if (size_ > std::string().max_size()) throw std::bad_alloc();
    std::string bytes(static_cast<std::size_t>(size_), '\0');
    bytes.resize(source_->read_at(0, bytes.data(), bytes.size()));
    return file_bytes(std::move(bytes));
  }
  // The bytes themselves, of bytes held (a file left open shows none here).
  std::string_view view() const { return bytes_; }
  operator std::string_view() const { return bytes_; }
  std::uint64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view bytes_;
  std::shared_ptr<const byte_source> source_;  // set for a file left open
  std::uint64_t size_ = 0;
};
