#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "submission.h"
#include "submission_folder.h"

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
  std::string link_note;  // where the folder leads, when it is a link
  // Each file opened (its path), to ask after the analysis whether it changed meanwhile.
  std::vector<std::pair<std::string, std::shared_ptr<const opened_file>>> opened;
};

// A file that a reading found shorter than the size first seen: every pass must have seen the
// same bytes, so the folder is not graded ("<path>: changed while it was read; not graded").
std::string changed_while_read(const std::string& path);
// The first of the folder's files that came short in a reading, worded as above.
std::optional<std::string> changed_while_read(const found_submission& found);

// Finds the folder's files; a folder that is a link is followed out of the folder it is listed
// in only with `follow_links`. A folder without output.txt may hold the cover as output.pla;
// without input.txt (and with no shared function), the function as input.pla. `shared` must
// outlive the submission.
found_submission find_submission(const std::string& folder, const shared_function& shared,
                                 std::optional<std::size_t> output, bool follow_links);
