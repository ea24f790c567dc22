// Running the built checker in a folder of its own, as a user runs it: shared by the end-to-end
// tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "file_text.h"
#include "scratch_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tool_folder {

namespace fs = std::filesystem;

using file_text::read_file;
using file_text::write_file;

using scratch::scratch_folder;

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
