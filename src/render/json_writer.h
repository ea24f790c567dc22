#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes compact JSON (no blanks, keys in the order written) as it is made, through a buffer of
// its own, so that a document of gigabytes (a cover of millions of products) never stands whole
// in memory. The caller opens and closes objects and arrays in order; the writer puts the commas.
// Text comes out exactly as the JSON library's dump writes it: control characters escaped, and
// bytes that are not UTF-8 (folder names and warnings quote the files' raw bytes) replaced by
// U+FFFD instead of stopping the run. Small parts that are easier built whole go through value().
class json_writer {
 public:
  explicit json_writer(std::ostream& out);
  json_writer(const json_writer&) = delete;
  json_writer& operator=(const json_writer&) = delete;
  ~json_writer() { flush(); }

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // A key of the open object: plain ASCII, written as it is.
  void key(const char* name);
  void number(std::uint64_t value);
  void boolean(bool value);
  void null();
  void string(std::string_view text);
  // A whole value built by the JSON library (an object of a few fields, say), written compact.
  void value(const nlohmann::ordered_json& whole);
  template <class Numbers>
  void numbers(const Numbers& list) {
    begin_array();
    for (const auto value : list) number(value);
    end_array();
  }
  void strings(const std::vector<std::string>& list);

  // Hands what is buffered to the stream (done at the end too).
  void flush();

 private:
  static constexpr std::size_t buffer_size = 1 << 16;

  void separate();
  void open(char bracket);
  void close(char bracket);
  void spill() {
    if (buffer_.size() >= buffer_size) flush();
  }

  std::ostream& out_;
  std::string buffer_;
  std::vector<bool> first_;  // per open object or array: nothing in it yet
  bool after_key_ = false;
};
