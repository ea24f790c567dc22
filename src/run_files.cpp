/*
 * Gives input and output one form each, whether the text lies in a file or in memory; the factory
 * used decides which. Files are opened only on use, and every open() makes a new reader, so one
 * source can be read several times.
 */
#include "run_files.h"

#include <cstdio>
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

table_target table_target::file(std::string path) {
  table_target target;
  target.path_ = std::move(path);
  return target;
}

// Only the address is kept, so the string must outlive the target.
table_target table_target::memory(std::string& out) {
  table_target target;
  target.memory_ = &out;
  return target;
}

void table_target::write(std::string_view content) const {
  if (memory_) {
    // Replaces earlier content, as mode "w" does for a file.
    memory_->assign(content);
    return;
  }
  std::FILE* file = std::fopen(path_.c_str(), "w");  // text mode: the platform's line ends
  if (!file) return;
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}
