#include "battery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "folder_files.h"
#include "submission_folder.h"
#include "visible_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kinds =
    "a function is NAME.txt, NAME.pla or a folder NAME/ holding input.txt or input.pla";

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The whole of a regular file, or why not.
std::optional<std::string> whole_file(const std::string& path, std::string& text) {
  file_read read = open_regular_file(path);
  if (!read.bytes && !read.error) return path + ": no such file";
  if (read.error) return read.error;
  text = std::string(read.bytes->held().view());
  return std::nullopt;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

// Reads one function; `file` is its path, `name` its name in the battery.
std::optional<std::string> read_function(const std::string& file, const std::string& name,
                                         bool pla_name, std::optional<std::size_t> output,
                                         battery_function& f) {
  f.name = name;
  f.file = file;
  if (auto problem = whole_file(file, f.text)) return problem;
  f.function = std::make_shared<shared_function>();
  f.function->bytes = f.text;
  f.pla = pla_name || looks_like_pla(f.text);
  if (!f.pla) {
    if (auto problem = minterm_list_problem(f.text)) return file + " " + *problem;
  }
  return decode_shared_function(file, output, *f.function);
}

}  // namespace

std::optional<std::string> minterm_list_problem(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    const std::size_t digits = line.size() > 0 && line[0] == 'x' ? 1 : 0;
    const std::string number = line.substr(digits);
    if (number.empty()) return where + "empty; a minterm number is wanted";
    if (number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::strtoul(number.c_str(), nullptr, 10) > 65535) {
      return where + visible_name(line) +
             " is not a minterm number (0 to 65535, a leading x for a don't-care)";
    }
  }
  return std::nullopt;
}

std::optional<std::string> read_points(const std::string& file, const std::string& text,
                                       battery& read) {
  const std::vector<std::string> lines = lines_of(text);
  if (lines.empty() || lines[0] != "function,points") {
    return file + " line 1: the header \"function,points\" is wanted";
  }
  std::vector<bool> given(read.functions.size(), false);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string where = file + " line " + std::to_string(i + 1) + ": ";
    const std::string& line = lines[i];
    if (line.empty()) continue;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos) {
      return where + "two fields are wanted, function,points";
    }
    const std::string name = line.substr(0, comma), value = line.substr(comma + 1);
    std::size_t k = 0;
    while (k < read.functions.size() && read.functions[k].name != name) ++k;
    if (k == read.functions.size()) {
      return where + visible_name(name) + " is no function of the battery";
    }
    if (given[k]) return where + visible_name(name) + " given twice";
    char* end = nullptr;
    const double points = value.empty() ? -1 : std::strtod(value.c_str(), &end);
    if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos ||
        *end != '\0' || !std::isfinite(points) || points > 1e9) {
      return where + visible_name(value) + " is not a non-negative number of points";
    }
    given[k] = true;
    read.functions[k].points = points;
  }
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (!given[k]) return file + ": no points for " + visible_name(read.functions[k].name);
  }
  return std::nullopt;
}

std::optional<std::string> read_battery(const std::string& dir, std::optional<std::size_t> output,
                                        battery& read) {
  std::error_code error;
  if (!fs::is_directory(dir, error)) return dir + ": not a folder (--battery)";
  std::vector<std::string> names;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) return dir + ": cannot be read (" + error.message() + ")";
  std::sort(names.begin(), names.end());
  bool has_points = false;
  for (const std::string& entry : names) {
    if (entry == "points.csv") {
      has_points = true;
      continue;
    }
    if (entry[0] == '.') continue;  // hidden files: no part of the battery
    const std::string path = dir + "/" + entry;
    battery_function f;
    std::optional<std::string> problem;
    if (fs::is_directory(path, error)) {
      const bool txt = fs::exists(path + "/input.txt", error);
      if (!txt && !fs::exists(path + "/input.pla", error)) {
        return path + ": a folder without input.txt or input.pla; " + kinds;
      }
      problem = read_function(path + (txt ? "/input.txt" : "/input.pla"), entry, !txt, output, f);
    } else if (ends_with(entry, ".txt") && entry.size() > 4) {
      problem = read_function(path, entry.substr(0, entry.size() - 4), false, output, f);
    } else if (ends_with(entry, ".pla") && entry.size() > 4) {
      problem = read_function(path, entry.substr(0, entry.size() - 4), true, output, f);
    } else {
      return visible_name(path) + ": not a function; " + kinds;
    }
    if (problem) return visible_name(*problem);
    for (const battery_function& other : read.functions) {
      if (other.name == f.name) {
        return visible_name(path) + ": a second function named " + visible_name(f.name);
      }
    }
    read.functions.push_back(std::move(f));
  }
  if (read.functions.empty()) return dir + ": no functions in the battery; " + kinds;
  if (has_points) {
    std::string text;
    if (auto problem = whole_file(dir + "/points.csv", text)) return problem;
    if (auto problem = read_points(dir + "/points.csv", text, read)) return visible_name(*problem);
    read.weighed = true;
  } else {
    for (battery_function& f : read.functions)
      f.points = 100.0 / static_cast<double>(read.functions.size());
  }
  read.total = 0;
  for (const battery_function& f : read.functions) read.total += f.points;
  return std::nullopt;
}
