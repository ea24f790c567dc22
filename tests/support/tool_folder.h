// Running the built checker in a folder of its own, as a user runs it: shared by the end-to-end
// tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tool_folder {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A fresh, empty folder, removed again when the case ends.
class scratch_folder {
 public:
  explicit scratch_folder(const std::string& name) {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("checker-e2e-" + name + "-" + std::to_string(random()));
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

// Runs the tool in `folder` with no standard input, its console output going to console.out
// and its standard error to console.err there. Returns the exit status. `prefix` goes before
// the tool's command (a time limit, another user), then CHECKER_E2E_WRAPPER when set (a memory
// checker, say, that reports on standard error and fails the exit status), then the emulator
// of a 32-bit Linux build (CHECKER_TOOL_EMULATOR).
inline int run_tool(const fs::path& folder, const std::string& arguments,
                    const std::string& prefix = "") {
  const char* wrapper = std::getenv("CHECKER_E2E_WRAPPER");
  std::string command_prefix = prefix + (wrapper ? std::string(wrapper) + " " : "");
#ifdef CHECKER_TOOL_EMULATOR
  command_prefix += CHECKER_TOOL_EMULATOR " ";
#endif
  const fs::path binary = fs::path(CHECKER_BINARY).make_preferred();
#ifdef _WIN32
  const std::string command = "cd /d \"" + folder.string() + "\" && " + command_prefix + "\"" +
                              binary.string() + "\" " + arguments +
                              " <NUL >console.out 2>console.err";
  return std::system(command.c_str());
#else
  const std::string command = "cd '" + folder.string() + "' && " + command_prefix + "'" +
                              binary.string() + "' " + arguments +
                              " </dev/null >console.out 2>console.err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace tool_folder
