// The local search step: the best cover made cheaper by moves to covers next to it. A move
// takes one column in and drops every column of the cover it makes redundant (the dearest
// first); it is kept when the cover then costs less: two columns or more for one saves a
// product, one dear column for a cheaper one saves literals. The columns are tried in turn,
// round and round from where the last move was made, until a whole round finds none. Integers
// only, in a fixed order: the same moves on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "cover_matrix.h"
#include "incumbent.h"
#include "search_stop.h"

// Offers the best's cover after the moves to `best` (when it costs less). Its work is charged
// to `stop`; it ends when the search must stop, the cover as it is then.
void improve_by_moves(const cover_matrix& m, search_stop& stop, incumbent& best);

// A row-weighting local search for covers with fewer products: from the best cover, whenever
// the columns cover every row, the one whose loss leaves the lightest rows uncovered goes;
// otherwise one column goes (the lightest loss, never the one just taken) and one comes for
// an uncovered row drawn from a fixed-seed generator (the heaviest rows newly covered, among
// the columns whose neighbourhood changed since they went), and the rows still uncovered grow
// heavier. Each cover cheaper than the best is offered to it; the search ends `steps` such
// exchanges after the last one, or when it has done `most_work` units of work.
void row_weighting_search(const cover_matrix& m, std::uint64_t steps, std::uint64_t most_work,
                          std::uint32_t seed, search_stop& stop, incumbent& best);
