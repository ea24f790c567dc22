#include "text_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t chunk_size = 64 * 1024;
constexpr char ctrl_z = 26;

}  // namespace

text_reader::text_reader(std::string_view bytes) : memory_(bytes) {}

text_reader::text_reader(std::FILE* file) : file_(file) { source_done_ = file == nullptr; }

int text_reader::refill_and_peek() {
  refill();
  return next_ != end_ ? static_cast<unsigned char>(*next_) : end_of_file;
}

void text_reader::refill() {
  // Loops because a chunk may decode to nothing (a lone "\r" held back for the next chunk).
  while (next_ == end_ && !(source_done_ && !pending_cr_)) {
    decoded_.resize(chunk_size + 1);  // +1: a held-back "\r" may be emitted before the chunk
    next_ = end_ = decoded_.data();
    if (file_) {
      raw_.resize(chunk_size);
      decode(raw_.data(), read_raw(raw_.data(), raw_.size()));
    } else {
      const std::string_view chunk = memory_.substr(0, chunk_size);
      memory_.remove_prefix(chunk.size());
      source_done_ = memory_.empty();
      decode(chunk.data(), chunk.size());
    }
  }
}

std::size_t text_reader::read_raw(char* into, std::size_t capacity) {
  if (source_done_) return 0;
  const std::size_t size = std::fread(into, 1, capacity, file_.get());
  if (size < capacity) source_done_ = true;  // end of file, or a read error: both end the text
  return size;
}

// Appends the decoded form of raw[0, size) to the decoded buffer. A "\r" at the very end of the
// raw chunk is held back until the next chunk shows whether a "\n" follows it.
void text_reader::decode(const char* raw, std::size_t size) {
  char* out = decoded_.data();
  const char* in = raw;
  const char* stop = raw + size;
  if (const void* z = size != 0 ? std::memchr(raw, ctrl_z, size) : nullptr) {
    stop = static_cast<const char*>(z);
    source_done_ = true;  // nothing after Ctrl-Z is ever read
    memory_ = {};
    file_.reset();
  }
  if (pending_cr_) {
    pending_cr_ = false;
    if (in == stop || *in != '\n') *out++ = '\r';
  }
  while (in != stop) {
    const auto* cr =
        static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(stop - in)));
    const char* run_end = cr ? cr : stop;
    std::memcpy(out, in, static_cast<std::size_t>(run_end - in));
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
      }
    } else if (*in != '\n') {
      *out++ = '\r';
    }
  }
  end_ = out;
}
