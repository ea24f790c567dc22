#pragma once

#include <string>
#include <vector>

#include "folder_files.h"
#include "options.h"

// The batch's schedule: every folder analysed, on --jobs threads with a bounded number of
// reports held, and each report handed in the order given to the outputs (report_outputs.h).
// `pla_folders` holds where each folder's PLA files go (empty without --write-pla). Returns the
// exit status.
int run_batch(const command_line& options, const shared_function& function,
              const std::vector<std::string>& pla_folders);
