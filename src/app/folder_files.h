#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "submission.h"

// Finding a submission's files: output.txt or output.pla (the cover), input.txt or input.pla
// (the function), or the one function file that --function names for every folder. Each file
// found is opened once here (submission_folder.h); formats decodes them and report reads them.

// Opens the file that --function names and decodes it when it is a PLA file (output `output`:
// the tables take output 0 when none is named, the cube algebra every output). Returns why it
// cannot be used, if it cannot.
std::optional<std::string> read_shared_function(const std::string& name,
                                                std::optional<std::size_t> output,
                                                shared_function& shared);

// A folder's files, opened and ready for the analysis, or the reason they cannot be read.
struct found_submission {
  submission files;
  std::optional<std::string> error;
};

// Finds the folder's files. A folder without output.txt may hold the cover as output.pla;
// without input.txt (and with no shared function), the function as input.pla. `shared` must
// outlive the submission.
found_submission find_submission(const std::string& folder, const shared_function& shared,
                                 std::optional<std::size_t> output);
