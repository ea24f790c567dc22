// A folder of the test's own under the system's temporary folder.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace scratch {

namespace fs = std::filesystem;

// A fresh, empty folder, removed again when the case ends.
class scratch_folder {
 public:
  explicit scratch_folder(const std::string& name) {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("checker-test-" + name + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~scratch_folder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(path_, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace scratch
