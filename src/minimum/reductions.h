// Reductions of the active matrix that keep some minimum cover: a row with one column makes
// that column essential; a column whose rows another column covers at no higher cost goes; a
// row whose columns all cover another row goes (covering that one covers it).
#pragma once

#include <cstdint>

#include "active_matrix.h"
#include "search_stop.h"

// All three until none applies. False when a row can no longer be covered, the cost chosen
// reaches `ceiling`, or the search must stop; the matrix is then left part-reduced, which is
// still sound. A state reduced to the end is marked settled in `a`: the next call looks only
// at what changed since.
bool reduce(active_matrix& a, std::int64_t ceiling, search_stop& stop);
