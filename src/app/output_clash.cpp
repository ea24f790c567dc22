#include "output_clash.h"

#include <filesystem>
#include <system_error>

#include "path_inside.h"
#include "visible_text.h"

namespace fs = std::filesystem;

namespace {

// Where a path leads once every link in it is followed; the path made absolute when that
// cannot be found.
fs::path where(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  fs::path place = fs::weakly_canonical(absolute, error);
  return error ? absolute : place;
}

// The same file: by where the names lead, or, for two existing files, by identity (a hard link).
bool same_file(const std::string& a, const fs::path& a_place, const std::string& b,
               const fs::path& b_place) {
  if (a_place == b_place) return true;
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

std::optional<std::string> output_clash(const std::vector<named_output>& outputs,
                                        const std::string& function_file,
                                        const std::vector<std::string>& folders) {
  std::vector<fs::path> places;
  for (const named_output& output : outputs) places.push_back(where(output.path));
  const fs::path function_place = function_file.empty() ? fs::path() : where(function_file);
  std::vector<fs::path> homes;
  for (const std::string& folder : folders) homes.push_back(where(folder));

  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const named_output& output = outputs[i];
    if (output.path.empty()) continue;
    const std::string name = visible_name(output.path) + ": " + output.option;
    for (std::size_t j = 0; j < i; ++j) {
      if (!outputs[j].path.empty() &&
          same_file(outputs[j].path, places[j], output.path, places[i])) {
        return name + " names the file " + outputs[j].option +
               " names; each output file needs a name of its own";
      }
    }
    if (!function_file.empty() &&
        same_file(function_file, function_place, output.path, places[i])) {
      return name + " names the function file (--function); it would be overwritten";
    }
    for (std::size_t k = 0; k < folders.size(); ++k) {
      if (path_inside(places[i], homes[k])) {
        return name + " lies inside the submission folder " + visible_name(folders[k]) +
               "; nothing is written into a submission folder";
      }
    }
  }
  return std::nullopt;
}
