#include "submission_folder.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "file_kind.h"
#include "path_inside.h"
#include "submission.h"

namespace fs = std::filesystem;

void (*after_opening)(const std::string& path) = nullptr;

namespace {

file_read refused(std::optional<std::string> why) {
  return {std::nullopt, std::move(why), nullptr};
}

std::string not_regular(const std::string& path, fs::file_type type) {
  return path + ": " + file_kind_name(type) + ", not a regular file; only regular files are read";
}

std::string cannot_read(const std::string& path, const std::string& reason) {
  return path + ": cannot be read (" + reason + ")";
}

std::string leads_out(const std::string& path) {
  return path + ": a link that leads out of the submission folder; not followed";
}

// Looks at `path` before it is opened: nothing when it is a regular file to open, else a result
// of its own (no bytes for a missing file, which reads as empty; an error for anything else).
// Opening a device can itself do something, so its kind is known before.
std::optional<file_read> not_to_be_opened(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return file_read{};
  if (error) return refused(cannot_read(path, error.message()));
  if (!fs::is_regular_file(status)) {
    return refused(not_regular(path, status.type()));
  }
  return std::nullopt;
}

// Why the file at `path` of a submission folder (`home`, canonical) is not opened: a link that
// leads out of the folder, found by its name.
std::optional<std::string> link_problem(const std::string& path, const fs::path& home) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
  const fs::path target = fs::weakly_canonical(path, error);
  if (error || home.empty() || !path_inside(target, home)) return leads_out(path);
  return std::nullopt;
}

fs::file_type type_of(regular_file::kind kind) {
  switch (kind) {
    case regular_file::kind::folder:
      return fs::file_type::directory;
    case regular_file::kind::named_pipe:
      return fs::file_type::fifo;
    case regular_file::kind::device:
      return fs::file_type::character;
    case regular_file::kind::socket:
      return fs::file_type::socket;
    default:
      return fs::file_type::unknown;
  }
}

// Where the open file leads, checked on the file itself: the file its name leads to now must
// lie in `home` and be the very file that was opened (same device and file number), or a link
// swapped in between the first look and the opening is caught either way. Not on Windows,
// where links are rare and need rights to make: the name is checked before the opening.
std::optional<std::string> opened_elsewhere(const std::string& path, const fs::path& home,
                                            const regular_file& opened) {
#ifdef _WIN32
  static_cast<void>(path), static_cast<void>(home), static_cast<void>(opened);
#else
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (!error && !path_inside(target, home)) return leads_out(path);
  if (error || !opened.is_at(target.c_str())) {
    return path + ": changed while it was being opened; not read";
  }
#endif
  return std::nullopt;
}

file_read open_checked(const std::string& path, const fs::path* home) {
  if (auto instead = not_to_be_opened(path)) return std::move(*instead);
  regular_file file = regular_file::open(path.c_str());
  if (after_opening) after_opening(path);
  if (!file.is_open()) {
    switch (file.found()) {
      case regular_file::kind::missing:
        return {};  // gone since the first look: as missing
      case regular_file::kind::unreadable:
        return refused(cannot_read(path, std::strerror(file.error())));
      default:
        return refused(not_regular(path, type_of(file.found())));
    }
  }
  if (home) {
    if (auto problem = opened_elsewhere(path, *home, file)) return refused(problem);
  }
  const std::uint64_t size = file.size();
  auto source = std::make_shared<const opened_file>(std::move(file));
  return {file_bytes::in_source(source, size), std::nullopt, std::move(source)};
}

}  // namespace

file_read open_regular_file(const std::string& path) { return open_checked(path, nullptr); }

file_read open_submission_file(const std::string& folder, const std::string& home,
                               const std::string& name) {
  const std::string path = path_in_folder(folder, name);
  const fs::path home_path(home);
  if (auto problem = link_problem(path, home_path)) return refused(std::move(problem));
  return open_checked(path, &home_path);
}

std::optional<std::string> folder_link(const std::string& folder, bool follow_links,
                                       std::string& note) {
  note.clear();
  std::string name = folder;  // without trailing separators, so that a link is not followed
  while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(name, error))) return std::nullopt;
  const fs::path target = fs::canonical(name, error);
  if (error) return std::nullopt;  // a dangling link: told as a missing folder
  fs::path listed_in = fs::path(name).parent_path();
  if (listed_in.empty()) listed_in = ".";
  const fs::path listing = fs::canonical(listed_in, error);
  if (!follow_links && (error || !path_inside(target, listing))) {
    return folder + ": a link to " + target.string() + ", out of the folder " + listed_in.string() +
           " it is listed in; not followed (--follow-links follows it)";
  }
  note = name + " is a link to " + target.string();
  return std::nullopt;
}

std::optional<std::string> folder_problem(const std::string& folder, std::string& home) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return folder + ": no such folder";
  if (error == std::errc::filename_too_long) {
    return folder + ": the path is longer than the system allows";
  }
  if (error) return cannot_read(folder, error.message());
  if (!fs::is_directory(status)) return folder + ": not a folder";
  fs::directory_iterator listing(folder, error);
  if (error) return folder + ": cannot be read (" + error.message() + ")";
  home = fs::canonical(folder, error).string();
  if (error) return cannot_read(folder, error.message());
  return std::nullopt;
}
