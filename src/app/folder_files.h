#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "submission_folder.h"

// Finding and decoding a submission's files: output.txt or output.pla (the cover), input.txt or
// input.pla (the function), or the one function file that --function names for every folder.

// The function that every folder shares, read once.
struct shared_function {
  std::string name;  // empty: each folder has its own
  file_read read;
  std::shared_ptr<const pla_file> pla_read;  // when it is a PLA file
  std::optional<boolean_function> pla;       // its table, when it has at most 16 inputs
  std::vector<std::string> warnings;         // from reading it as a PLA file
};

// Reads the file that --function names (`name`, output `output` of a PLA file: the tables take
// output 0 when none is named, the cube algebra every output). Returns why it cannot be used, if
// it cannot.
std::optional<std::string> read_shared_function(const std::string& name,
                                                std::optional<std::size_t> output,
                                                shared_function& shared);

// A folder's files, ready for the analysis, or the reason they cannot be read.
struct folder_files {
  submission_files files;
  decoded_parts decoded;
  std::optional<std::string> error;
};

// Finds the folder's files. A folder without output.txt may hold the cover as output.pla;
// without input.txt (and with no shared function), the function as input.pla.
folder_files find_folder_files(const std::string& folder, const shared_function& shared,
                               std::optional<std::size_t> output);
