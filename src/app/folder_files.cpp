#include "folder_files.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "cover_check.h"
#include "pla_file.h"

namespace {

// A PLA file read; its warnings go to `warnings`. Throws pla_error.
std::shared_ptr<const pla_file> pla_of(const file_read& read, const std::string& name,
                                       std::vector<std::string>& warnings) {
  auto pla = std::make_shared<const pla_file>(read_pla(read.bytes.value_or(""), name));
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

// True when the text has a line of a PLA file's header (.i, .o, .p, .ilb, .ob, .type) or its
// end (.e): a list of minterms never starts a line with a dot.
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
         folder + (is_function ? "/output.pla" : "/input.pla") + ")";
}

}  // namespace

std::optional<std::string> read_shared_function(const std::string& name,
                                                std::optional<std::size_t> output,
                                                shared_function& shared) {
  shared.name = name;
  shared.read = read_whole_file(name);
  if (!shared.read.bytes && !shared.read.error) shared.read.error = name + ": no such file";
  if (shared.read.error) return shared.read.error;
  // A PLA file is known by its name or, whatever its name, by its lines.
  if (has_pla_extension(name) || looks_like_pla(shared.read.bytes->view())) {
    try {
      shared.pla_read = pla_of(shared.read, name, shared.warnings);
      shared.pla = table_of(*shared.pla_read, output);
    } catch (const pla_error& e) {
      return std::string(e.what());
    }
  }
  return std::nullopt;
}

folder_files find_folder_files(const std::string& folder, const shared_function& shared,
                               std::optional<std::size_t> output_asked) {
  const std::size_t output_number = output_asked.value_or(0);
  folder_files found;
  if (const auto problem = folder_problem(folder)) {
    found.error = *problem;
    return found;
  }
  const bool own_function = shared.name.empty();
  file_read output = open_submission_text(folder, "output.txt");
  file_read input = own_function ? open_submission_text(folder, "input.txt") : shared.read;
  file_read output_pla, input_pla;
  if (!output.bytes && !output.error) {
    output_pla = read_submission_file(folder, "output.pla");
  }
  if (own_function && !input.bytes && !input.error) {
    input_pla = read_submission_file(folder, "input.pla");
  }
  for (const file_read* read : {&output, &input, &output_pla, &input_pla}) {
    if (read->error) {
      found.error = *read->error;
      return found;
    }
  }
  decoded_parts& decoded = found.decoded;
  try {
    if (output_pla.bytes) {
      // A single-output cover is the cover of whichever output was asked for.
      decoded.cover_pla = pla_of(output_pla, folder + "/output.pla", decoded.warnings);
      const pla_file& cover = *decoded.cover_pla;
      if (!too_many_variables(cover.inputs)) {
        decoded.cover = pla_cover_of(cover, cover.outputs == 1 ? 0 : output_number);
      }
    }
    if (input_pla.bytes) {
      decoded.function_pla = pla_of(input_pla, folder + "/input.pla", decoded.warnings);
      decoded.function = table_of(*decoded.function_pla, output_asked);
    }
  } catch (const pla_error& e) {
    found.error = e.what();
    return found;
  }
  if (shared.pla_read) {
    decoded.function_pla = shared.pla_read;
    decoded.function_name = shared.name;
  }
  decoded.output = output_asked;
  if (const auto problem = cube_only_problem(decoded, folder)) {
    found.error = *problem;
    return found;
  }
  if (shared.pla) {
    decoded.function = shared.pla;
    decoded.warnings.insert(decoded.warnings.end(), shared.warnings.begin(), shared.warnings.end());
    decoded.function_name = shared.name;
  }
  found.files.output_txt = std::move(output.bytes);
  found.files.input_txt = std::move(input.bytes);
  if (!own_function) {
    found.files.shared_function = true;
    found.files.input_name = shared.name;
  }
  return found;
}
