#include "submission.h"

#include <algorithm>
#include <utility>

namespace {

// The function read from a PLA file; the reading's warnings go to `warnings`. Throws pla_error.
boolean_function function_from_pla(const file_bytes& bytes, const std::string& name,
                                   std::size_t output, std::vector<std::string>& warnings) {
  const pla_file pla = read_pla(bytes.held(), name);
  warnings.insert(warnings.end(), pla.warnings.begin(), pla.warnings.end());
  return pla_function(pla, output);
}

}  // namespace

bool looks_like_pla(std::string_view text) {
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    for (const char* keyword : {".i", ".o", ".p", ".ilb", ".ob", ".type", ".e"}) {
      const std::string_view k(keyword);
      if (line.substr(0, k.size()) == k &&
          (line.size() == k.size() ||
           std::string_view(" \t\r").find(line[k.size()]) != std::string_view::npos)) {
        return true;
      }
    }
    from = end + 1;
  }
  return false;
}

std::optional<std::string> decode_shared_function(const std::string& name, std::size_t output,
                                                  shared_function& shared) {
  shared.name = name;
  shared.bytes = shared.bytes.held();
  if (has_pla_extension(name) || looks_like_pla(shared.bytes.view())) {
    try {
      shared.pla = function_from_pla(shared.bytes, name, output, shared.warnings);
    } catch (const pla_error& e) {
      return std::string(e.what());
    }
  }
  return std::nullopt;
}

decoded_parts decode_pla_parts(const submission& s) {
  decoded_parts decoded;
  if (s.output_pla) {
    // A single-output cover is the cover of whichever output was asked for.
    const pla_file cover = read_pla(s.output_pla->held(), s.folder + "/output.pla");
    decoded.cover = pla_cover_of(cover, cover.outputs == 1 ? 0 : s.output);
    decoded.warnings = cover.warnings;
  }
  if (s.input_pla) {
    decoded.function =
        function_from_pla(*s.input_pla, s.folder + "/input.pla", s.output, decoded.warnings);
  }
  if (s.shared && s.shared->pla) {
    decoded.function = s.shared->pla;
    decoded.warnings.insert(decoded.warnings.end(), s.shared->warnings.begin(),
                            s.shared->warnings.end());
    decoded.function_name = s.shared->name;
  }
  return decoded;
}
