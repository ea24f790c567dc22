#pragma once

#include <string>
#include <vector>

#include "folder_files.h"
#include "options.h"

// The batch: every folder analysed, its report printed on standard output (text or JSON) and
// added to the outputs that gather many folders (the summary, the shared mistakes, JUnit, the
// HTML page, the score sheet, Gradescope, PLA files). `pla_folders` holds where each folder's PLA
// files go (empty without --write-pla). Returns the exit status.
int run_batch(const command_line& options, const shared_function& function,
              const std::vector<std::string>& pla_folders);
