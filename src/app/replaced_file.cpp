#include "replaced_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "file_kind.h"
#include "new_file.h"
#include "unfinished_file.h"
#include "visible_text.h"

namespace fs = std::filesystem;

namespace {

std::string cannot_write(const std::string& path, int error) {
  return visible_name(path) + ": cannot be written (" + std::strerror(error) + ")";
}

}  // namespace

std::optional<std::string> output_target_problem(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);  // a link: what it leads to
  if (status.type() != fs::file_type::not_found) {
    if (error) return visible_name(path) + ": cannot be written (" + error.message() + ")";
    if (fs::is_directory(status)) return cannot_write(path, EISDIR);
    if (!fs::is_regular_file(status)) {
      return visible_name(path) + ": " + file_kind_name(status.type()) +
             ", not a regular file; output files are written to regular files only";
    }
    if (!may_overwrite(path.c_str())) return cannot_write(path, EACCES);
  }
  // The folder must take a new file beside the target.
  std::string fresh;
  std::FILE* file = create_beside(path, false, fresh);
  if (!file) return cannot_write(path, errno);
  std::fclose(file);
  std::remove(fresh.c_str());
  unwatch_unfinished();
  return std::nullopt;
}

replaced_file::replaced_file(std::string path) : path_(std::move(path)) {
  file_ = create_beside(path_, false, fresh_);
  if (!file_) error_ = errno != 0 ? errno : EIO;
}

replaced_file::~replaced_file() { discard(); }

void replaced_file::write(std::string_view text) {
  if (error_ != 0 || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    error_ = errno != 0 ? errno : EIO;
  }
}

std::optional<std::string> replaced_file::finish() {
  if (file_) {
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  }
  if (error_ == 0) {
    if (!may_overwrite(path_.c_str())) {
      error_ = EACCES;
    } else if (!replace_file(fresh_.c_str(), path_.c_str())) {
      error_ = errno != 0 ? errno : EIO;
    }
  }
  if (error_ != 0) {
    discard();
    return cannot_write(path_, error_);
  }
  unwatch_unfinished();
  fresh_.clear();
  return std::nullopt;
}

void replaced_file::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!fresh_.empty()) {
    unwatch_unfinished();
    std::remove(fresh_.c_str());
  }
  fresh_.clear();
}

std::optional<std::string> write_replacing(const std::string& path, std::string_view text) {
  replaced_file file(path);
  file.write(text);
  return file.finish();
}
