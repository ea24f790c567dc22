#include "folder_files.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "pla_file.h"

namespace {

// The function read from a PLA file; the reading's warnings go to `warnings`. Throws pla_error.
boolean_function function_from_pla(const file_read& read, const std::string& name,
                                   std::size_t output, std::vector<std::string>& warnings) {
  const pla_file pla = read_pla(read.bytes.value_or(""), name);
  warnings.insert(warnings.end(), pla.warnings.begin(), pla.warnings.end());
  return pla_function(pla, output);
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

}  // namespace

std::optional<std::string> read_shared_function(const std::string& name, std::size_t output,
                                                shared_function& shared) {
  shared.name = name;
  shared.read = read_whole_file(name);
  if (!shared.read.bytes && !shared.read.error) shared.read.error = name + ": no such file";
  if (shared.read.error) return shared.read.error;
  // A PLA file is known by its name or, whatever its name, by its lines.
  if (has_pla_extension(name) || looks_like_pla(shared.read.bytes->view())) {
    try {
      shared.pla = function_from_pla(shared.read, name, output, shared.warnings);
    } catch (const pla_error& e) {
      return std::string(e.what());
    }
  }
  return std::nullopt;
}

folder_files find_folder_files(const std::string& folder, const shared_function& shared,
                               std::size_t output_number) {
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
      const pla_file cover = read_pla(*output_pla.bytes, folder + "/output.pla");
      decoded.cover = pla_cover_of(cover, cover.outputs == 1 ? 0 : output_number);
      decoded.warnings = cover.warnings;
    }
    if (input_pla.bytes) {
      decoded.function =
          function_from_pla(input_pla, folder + "/input.pla", output_number, decoded.warnings);
    }
  } catch (const pla_error& e) {
    found.error = e.what();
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
