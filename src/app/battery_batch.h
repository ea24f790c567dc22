#pragma once

#include "options.h"

// Grades each folder's program on the battery (--battery, --run): the battery read and checked
// first, then every (folder, function) run in a scratch folder of its own, on --jobs threads,
// its cover graded against the battery's function; the forms written in the order given,
// whatever the number of jobs. Returns the exit status: 0 every run finished with a correct
// cover, 1 some did not, 2 the battery, a folder or an output file could not be used.
int run_battery(const command_line& options);
