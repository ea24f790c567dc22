#include "text_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t chunk_size = 64 * 1024;
constexpr char ctrl_z = 26;

}  // namespace

text_reader::text_reader(std::string_view bytes) : memory_(bytes) {}

text_reader::text_reader(std::FILE* file) : file_(file) { source_done_ = file == nullptr; }

text_reader::text_reader(std::shared_ptr<const byte_source> source, std::uint64_t size)
    : source_(std::move(source)), source_size_(size) {
  source_done_ = !source_ || size == 0;
}

char* text_reader::buffer() {
  if (!buffer_) buffer_.reset(new char[chunk_size + 1]);
  return buffer_.get();
}

int text_reader::refill_and_peek() {
  refill();
  return next_ != end_ ? static_cast<unsigned char>(*next_) : end_of_file;
}

void text_reader::refill() {
  // Loops because a chunk may decode to nothing (a lone "\r" held back for the next chunk).
  while (next_ == end_ && !(source_done_ && !pending_cr_)) {
    if (file_) {
      // Byte 0 stays free for a held-back "\r", so decoding in place never overtakes its input.
      char* const raw = buffer() + 1;
      const std::size_t size = std::fread(raw, 1, chunk_size, file_.get());
      if (size < chunk_size) source_done_ = true;  // end of file, or a read error: both end it
      decode(raw, size);
    } else if (source_) {
      char* const raw = buffer() + 1;
      const auto wanted = static_cast<std::size_t>(
          std::min<std::uint64_t>(chunk_size, source_size_ - source_offset_));
      const std::size_t size = source_->read_at(source_offset_, raw, wanted);
      source_offset_ += size;
      // The end of the size first seen, a file cut shorter since, or a read error: all end it.
      if (size < wanted || source_offset_ == source_size_) source_done_ = true;
      decode(raw, size);
    } else {
      const std::string_view chunk = memory_.substr(0, chunk_size);
      memory_.remove_prefix(chunk.size());
      source_done_ = memory_.empty();
      decode(chunk.data(), chunk.size());
    }
  }
}

// Makes raw[0, size) the decoded bytes next_..end_. A "\r" at the very end of the chunk is held
// back until the next chunk shows whether a "\n" follows it.
void text_reader::decode(const char* raw, std::size_t size) {
  const char* stop = raw + size;
  if (const void* z = size != 0 ? std::memchr(raw, ctrl_z, size) : nullptr) {
    stop = static_cast<const char*>(z);
    source_done_ = true;  // nothing after Ctrl-Z is ever read
    saw_ctrl_z_ = true;
    memory_ = {};
  }
  const char* in = raw;
  const auto* cr = static_cast<const char*>(
      in != stop ? std::memchr(in, '\r', static_cast<std::size_t>(stop - in)) : nullptr);
  if (!cr && !pending_cr_) {  // the common case: nothing to change
    next_ = raw;
    end_ = stop;
    return;
  }

  char* out = buffer();
  next_ = out;
  if (pending_cr_) {
    pending_cr_ = false;
    const bool lone = in == stop || *in != '\n';
    if (lone) *out++ = '\r';
    (lone ? saw_lone_cr_ : saw_crlf_) = true;
  }
  while (in != stop) {
    const char* run_end = cr ? cr : stop;
    std::memmove(out, in, static_cast<std::size_t>(run_end - in));
    out += run_end - in;
    in = run_end;
    if (!cr) break;
    ++in;  // past the "\r"
    if (in == stop) {
      // The chunk ends here. Hold the "\r" back unless the text has ended too.
      if (stop == raw + size && !source_done_) {
        pending_cr_ = true;
      } else {
        *out++ = '\r';
        saw_lone_cr_ = true;
      }
    } else if (*in != '\n') {
      *out++ = '\r';
      saw_lone_cr_ = true;
    } else {
      saw_crlf_ = true;
    }
    cr = static_cast<const char*>(
        in != stop ? std::memchr(in, '\r', static_cast<std::size_t>(stop - in)) : nullptr);
  }
  end_ = out;
}
