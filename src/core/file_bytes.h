#pragma once

#include <memory>
#include <string>
#include <string_view>

// A file's raw bytes, either held as a string or mapped from the file where the system allows
// it. Mapping spares the copy of a large file into fresh memory (and the page faults of filling
// that memory, a page at a time): a full 16-variable output.txt has 3.2 MB. Copies share the
// bytes. A mapped file must not shrink while the report reads it.
class file_bytes {
 public:
  file_bytes() = default;
  // Implicit, so that text can be given as it is.
  file_bytes(std::string text)
      : owner_(std::make_shared<const std::string>(std::move(text))),
        bytes_(*static_cast<const std::string*>(owner_.get())) {}
  file_bytes(const char* text) : file_bytes(std::string(text)) {}
  // Bytes that `owner` keeps alive.
  file_bytes(std::shared_ptr<const void> owner, std::string_view bytes)
      : owner_(std::move(owner)), bytes_(bytes) {}

  std::string_view view() const { return bytes_; }
  operator std::string_view() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view bytes_;
};
