#include "folder_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "submission_folder.h"

std::optional<std::string> read_shared_function(const std::string& name,
                                                std::optional<std::size_t> output,
                                                shared_function& shared) {
  file_read read = open_regular_file(name);
  if (!read.bytes && !read.error) read.error = name + ": no such file";
  if (read.error) return read.error;
  shared.bytes = std::move(*read.bytes);
  auto problem = decode_shared_function(name, output, shared);
  if (!problem && read.opened->file().came_short()) problem = changed_while_read(name);
  return problem;
}

std::string changed_while_read(const std::string& path) {
  return path + ": changed while it was read; not graded";
}

std::optional<std::string> changed_while_read(const found_submission& found) {
  for (const auto& [path, opened] : found.opened) {
    if (opened->file().came_short()) return changed_while_read(path);
  }
  return std::nullopt;
}

found_submission find_submission(const std::string& folder, const shared_function& shared,
                                 std::optional<std::size_t> output_asked, bool follow_links) {
  found_submission found;
  if (auto problem = folder_link(folder, follow_links, found.link_note)) {
    found.error = std::move(problem);
    return found;
  }
  std::string home;
  if (const auto problem = folder_problem(folder, home)) {
    found.error = *problem;
    return found;
  }
  const bool own_function = shared.name.empty();
  file_read output = open_submission_file(folder, home, "output.txt");
  file_read input = own_function ? open_submission_file(folder, home, "input.txt") : file_read{};
  file_read output_pla, input_pla;
  if (!output.bytes && !output.error) {
    output_pla = open_submission_file(folder, home, "output.pla");
  } else if (output.bytes) {
    // Only its presence is looked at, to say that it is left unread.
    std::error_code error;
    found.files.output_pla_unread =
        std::filesystem::symlink_status(path_in_folder(folder, "output.pla"), error).type() !=
        std::filesystem::file_type::not_found;
  }
  if (own_function && !input.bytes && !input.error) {
    input_pla = open_submission_file(folder, home, "input.pla");
  }
  for (const file_read* read : {&output, &input, &output_pla, &input_pla}) {
    if (read->error) {
      found.error = *read->error;
      return found;
    }
  }
  const std::pair<const char*, const file_read*> opened[] = {{"output.txt", &output},
                                                             {"input.txt", &input},
                                                             {"output.pla", &output_pla},
                                                             {"input.pla", &input_pla}};
  for (const auto& [name, read] : opened) {
    if (read->opened) found.opened.emplace_back(path_in_folder(folder, name), read->opened);
  }
  submission& files = found.files;
  files.folder = folder;
  files.output_txt = std::move(output.bytes);
  files.output_pla = std::move(output_pla.bytes);
  files.input_txt = std::move(input.bytes);
  files.input_pla = std::move(input_pla.bytes);
  if (!own_function) files.shared = &shared;
  files.output = output_asked;
  return found;
}
