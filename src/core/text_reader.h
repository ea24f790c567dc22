#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "byte_source.h"

// Closes a C file when its owner goes.
struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads a single-byte text file the way the Windows C runtime's text mode does, on every
// platform, so that a file gives the same bytes wherever the tool runs:
//   - a carriage return directly before a line feed is dropped ("\r\n" arrives as "\n");
//   - a carriage return before anything else arrives unchanged;
//   - a Ctrl-Z byte (26) ends the file;
//   - byte 255 is an ordinary byte, never mistaken for the end;
//   - the end is sticky: once met, every later peek or get meets it again.
// A file that cannot be opened reads as empty. The source is read in fixed-size chunks, so
// memory stays small whatever the file's size.
class text_reader {
 public:
  static constexpr int end_of_file = -1;

  // Reads `bytes`, which must outlive the reader.
  explicit text_reader(std::string_view bytes);
  // Reads an open file and closes it when done; a null `file` reads as empty.
  explicit text_reader(std::FILE* file);
  // Reads the first `size` bytes of `source` (fewer if it has fewer), from its first byte on.
  text_reader(std::shared_ptr<const byte_source> source, std::uint64_t size);

  // The next byte (0 to 255) without taking it, or end_of_file.
  int peek() { return next_ != end_ ? static_cast<unsigned char>(*next_) : refill_and_peek(); }
  // Takes the next byte (0 to 255), or returns end_of_file.
  int get() {
    const int c = peek();
    if (c != end_of_file) ++next_;
    return c;
  }

  // Bulk access for fast scanning: the decoded bytes that are ready now (at least one unless
  // the file has ended), and skip() to take `count` of them.
  std::string_view buffered() {
    if (next_ == end_) refill();
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  void skip(std::size_t count) { next_ += count; }
  // True when the source has nothing left beyond the bytes buffered() shows: after a call to
  // buffered(), the file ends within them (a whole small file arrives as one chunk).
  bool nothing_beyond_buffer() const { return source_done_ && !pending_cr_; }

  // What the text-mode rules met so far, for reports on a file's form.
  bool saw_ctrl_z() const { return saw_ctrl_z_; }
  bool saw_crlf() const { return saw_crlf_; }
  bool saw_lone_cr() const { return saw_lone_cr_; }

 private:
  int refill_and_peek();
  void refill();
  void decode(const char* raw, std::size_t size);
  char* buffer();

  std::unique_ptr<std::FILE, file_closer> file_;
  std::shared_ptr<const byte_source> source_;
  std::uint64_t source_offset_ = 0, source_size_ = 0;  // the next byte of source_, and its end
  std::string_view memory_;                            // the unread rest of an in-memory source
  // A file's chunk is read to buffer_[1...] and decoded in place; an in-memory chunk is decoded
  // into buffer_ only when it holds a carriage return (else it is used where it lies).
  std::unique_ptr<char[]> buffer_;  // chunk_size + 1 bytes once needed, left uninitialised
  const char* next_ = nullptr;      // next unread decoded byte
  const char* end_ = nullptr;       // end of the decoded bytes
  bool source_done_ = false;        // the source has no more bytes (or met Ctrl-Z)
  bool pending_cr_ = false;  // a chunk ended in "\r": the next chunk decides whether it stays
  bool saw_ctrl_z_ = false;
  bool saw_crlf_ = false;
  bool saw_lone_cr_ = false;
};
