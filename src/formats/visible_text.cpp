#include "visible_text.h"

namespace {

void add_hex(std::string& out, unsigned char code) {
  static const char hex[] = "0123456789ABCDEF";
  out += "\\x";
  out += hex[code >> 4];
  out += hex[code & 15];
}

}  // namespace

std::string visible_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127) {
      out += c;
    } else {
      add_hex(out, code);
    }
  }
  return out;
}

std::string visible_name(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    const bool c1 = code == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c1) {
      add_hex(out, code);
      add_hex(out, static_cast<unsigned char>(text[++i]));
    } else if (code < 32 || code == 127) {
      add_hex(out, code);
    } else {
      out += text[i];
    }
  }
  return out;
}
