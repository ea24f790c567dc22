#pragma once

#include <cstddef>
#include <cstdint>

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
