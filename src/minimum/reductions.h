// Reductions of the active matrix that keep some minimum cover: a row with one column makes
// that column essential; a column whose rows another column covers at no higher cost goes; a
// row whose columns all cover another row goes (covering that one covers it).
#pragma once

#include <cstdint>

#include "active_matrix.h"
#include "search_stop.h"

// All three until none applies. False when a row can no longer be covered, the cost chosen
// reaches `ceiling`, or the search must stop; the matrix is then left part-reduced, which is
// still sound.
bool reduce(active_matrix& a, std::int64_t ceiling, search_stop& stop);

// One pass of each; true when something went.
bool remove_dominated_columns(active_matrix& a, search_stop& stop);
bool remove_dominated_rows(active_matrix& a, search_stop& stop);
