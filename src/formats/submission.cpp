#include "submission.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "cover_check.h"

namespace {

// A PLA file read; its warnings go to `warnings`. Throws pla_error.
std::shared_ptr<const pla_file> pla_of(const file_bytes& bytes, const std::string& name,
                                       std::vector<std::string>& warnings) {
  auto pla = std::make_shared<const pla_file>(read_pla(bytes.held(), name));
  warnings.insert(warnings.end(), pla->warnings.begin(), pla->warnings.end());
  return pla;
}

// The table of a PLA function's output, when the tables can hold it (beyond, only the cube
// algebra reads it). Throws pla_error.
std::optional<boolean_function> table_of(const pla_file& pla, std::optional<std::size_t> output) {
  if (too_many_variables(pla.inputs)) {
    if (output && *output >= pla.outputs) pla_function(pla, *output);  // says why
    return std::nullopt;
  }
  return pla_function(pla, output.value_or(0));
}

// A file too wide for the tables can only be checked against a PLA file by cube algebra.
std::optional<std::string> cube_only_problem(const decoded_parts& decoded,
                                             const std::string& folder) {
  const pla_file* wide = nullptr;
  if (decoded.function_pla && !decoded.cover_pla &&
      too_many_variables(decoded.function_pla->inputs)) {
    wide = decoded.function_pla.get();
  } else if (decoded.cover_pla && !decoded.function_pla &&
             too_many_variables(decoded.cover_pla->inputs)) {
    wide = decoded.cover_pla.get();
  }
  if (!wide) return std::nullopt;
  const bool is_function = wide == decoded.function_pla.get();
  return wide->name + " line " + std::to_string(wide->inputs_line) + ": " +
         std::to_string(wide->inputs) + " inputs; beyond 16 a " +
         (is_function ? "cover" : "function") + " is checked against it only as a PLA file (" +
         path_in_folder(folder, is_function ? "output.pla" : "input.pla") + ")";
}

}  // namespace

std::string path_in_folder(const std::string& folder, const std::string& name) {
  const bool ends_in_separator = !folder.empty() && (folder.back() == '/'
#ifdef _WIN32
                                                     || folder.back() == '\\'
#endif
                                                    );
  return ends_in_separator ? folder + name : folder + "/" + name;
}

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

std::optional<std::string> decode_shared_function(const std::string& name,
                                                  std::optional<std::size_t> output,
                                                  shared_function& shared) {
  shared.name = name;
  shared.bytes = shared.bytes.held();
  if (has_pla_extension(name) || looks_like_pla(shared.bytes.view())) {
    try {
      shared.pla_read = pla_of(shared.bytes, name, shared.warnings);
      shared.pla = table_of(*shared.pla_read, output);
    } catch (const pla_error& e) {
      return std::string(e.what());
    }
  }
  return std::nullopt;
}

decoded_parts decode_pla_parts(const submission& s) {
  const std::size_t output_number = s.output.value_or(0);
  decoded_parts decoded;
  if (s.output_pla) {
    // A single-output cover is the cover of whichever output was asked for.
    decoded.cover_pla =
        pla_of(*s.output_pla, path_in_folder(s.folder, "output.pla"), decoded.warnings);
    const pla_file& cover = *decoded.cover_pla;
    if (!too_many_variables(cover.inputs)) {
      decoded.cover = pla_cover_of(cover, cover.outputs == 1 ? 0 : output_number);
    }
  }
  if (s.input_pla) {
    decoded.function_pla =
        pla_of(*s.input_pla, path_in_folder(s.folder, "input.pla"), decoded.warnings);
    decoded.function = table_of(*decoded.function_pla, s.output);
  }
  if (s.shared && s.shared->pla_read) {
    decoded.function_pla = s.shared->pla_read;
    decoded.function_name = s.shared->name;
  }
  decoded.output = s.output;
  if (const auto problem = cube_only_problem(decoded, s.folder)) throw pla_error(*problem);
  if (s.shared && s.shared->pla) {
    decoded.function = s.shared->pla;
    decoded.warnings.insert(decoded.warnings.end(), s.shared->warnings.begin(),
                            s.shared->warnings.end());
    decoded.function_name = s.shared->name;
  }
  return decoded;
}
