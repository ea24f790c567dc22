#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// Bytes read by position from something its owner keeps open, such as a file opened once: each
// reading asks for the bytes from any offset, so that several readings, one after the other or
// at once, never open anything again.
class byte_source {
 public:
  byte_source() = default;
  byte_source(const byte_source&) = delete;
  byte_source& operator=(const byte_source&) = delete;
  virtual ~byte_source() = default;

  // Copies up to `size` bytes from `offset` on into `into`; returns how many. Fewer than `size`
  // only at the end of the bytes or on a failure, which both end a reading.
  virtual std::size_t read_at(std::uint64_t offset, char* into, std::size_t size) const = 0;
};

// A byte source over an open file of any kind that reads by position the same way (`File` has
// read_at with the signature above), owned by the source.
template <class File>
class byte_source_of final : public byte_source {
 public:
  explicit byte_source_of(File file) : file_(std::move(file)) {}
  const File& file() const { return file_; }
  std::size_t read_at(std::uint64_t offset, char* into, std::size_t size) const override {
    return file_.read_at(offset, into, size);
  }

 private:
  File file_;
};
