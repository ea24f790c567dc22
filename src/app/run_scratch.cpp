#include "run_scratch.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "process_id.h"

namespace fs = std::filesystem;

std::string new_scratch_folder(std::string& problem) {
  static std::atomic<unsigned long> counter{0};
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    problem = "no temporary folder for the runs (" + error.message() + ")";
    return {};
  }
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = base / ("checker-run-" + std::to_string(process_id()) + "-" +
                                  std::to_string(counter++) + "-" + std::to_string(random()));
    // create_directory fails on a name that exists, a link included: the folder is new.
    if (fs::create_directory(path, error)) {
      fs::permissions(path, fs::perms::owner_all, error);
      return fs::canonical(path, error).string();
    }
  }
  problem = base.string() + ": no scratch folder can be made there (" + error.message() + ")";
  return {};
}

bool write_new_file(const std::string& folder, const std::string& name, std::string_view text) {
  const fs::path path = fs::path(folder) / name;
  std::error_code error;
  if (fs::exists(fs::symlink_status(path, error))) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return static_cast<bool>(out);
}

bool remove_scratch_folder(const std::string& folder) {
  std::error_code error;
  if (fs::remove_all(folder, error) != static_cast<std::uintmax_t>(-1) && !error) return true;
  // A folder the program left without rights: every folder opened up (links not followed).
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, error),
       end;
       !error && it != end; it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
  error.clear();
  fs::remove_all(folder, error);
  return !error;
}
