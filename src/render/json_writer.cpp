#include "json_writer.h"

#include <algorithm>
#include <charconv>

namespace {

// The library's own compact form, with bytes that are not UTF-8 replaced.
std::string dumped(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

json_writer::json_writer(std::ostream& out) : out_(out) { buffer_.reserve(buffer_size + 256); }

void json_writer::key(const char* name) {
  separate();
  buffer_ += '"';
  buffer_ += name;
  buffer_ += "\":";
  after_key_ = true;
}

void json_writer::number(std::uint64_t value) {
  separate();
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  buffer_.append(digits, static_cast<std::size_t>(end - digits));
  spill();
}

void json_writer::boolean(bool value) {
  separate();
  buffer_ += value ? "true" : "false";
}

void json_writer::null() {
  separate();
  buffer_ += "null";
}

void json_writer::string(std::string_view text) {
  separate();
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    buffer_ += '"';
    buffer_ += text;
    buffer_ += '"';
  } else {
    buffer_ += dumped(nlohmann::ordered_json(std::string(text)));
  }
  spill();
}

void json_writer::value(const nlohmann::ordered_json& whole) {
  separate();
  buffer_ += dumped(whole);
  spill();
}

void json_writer::strings(const std::vector<std::string>& list) {
  begin_array();
  for (const std::string& text : list) string(text);
  end_array();
}

void json_writer::flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void json_writer::separate() {
  if (after_key_) {
    after_key_ = false;
  } else if (!first_.empty()) {
    if (!first_.back()) buffer_ += ',';
    first_.back() = false;
  }
}

void json_writer::open(char bracket) {
  separate();
  buffer_ += bracket;
  first_.push_back(true);
}

void json_writer::close(char bracket) {
  buffer_ += bracket;
  first_.pop_back();
  spill();
}
