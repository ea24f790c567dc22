// The heuristics step: quick complete covers, offered to the incumbent. Those of the active
// matrix keep the columns already chosen, so that covers of independent groups of rows can be
// joined.
#pragma once

#include <cstdint>
#include <vector>

#include "active_matrix.h"
#include "cube.h"
#include "incumbent.h"
#include "lagrangian_bound.h"

// Completes the chosen columns greedily (most new rows per cost), then drops the added columns
// that turn out redundant, dearest first. With `reduced` (a lagrangian just run), starts from
// the alive columns of negative reduced cost and breaks ties of cost by reduced cost.
// Its work is charged to `stop`, but it does not stop: it is short and leaves a cover.
void greedy_complete(const active_matrix& a, const lagrangian_bound* reduced,
                     std::int64_t product_cost, search_stop& stop, incumbent& best);

// A cover in one pass, for when there is no time for the greedy one: each row not yet covered
// takes its column with the most rows not yet covered.
void quick_cover(const active_matrix& a, search_stop& stop, incumbent& best);

// About the work greedy_complete does on the whole matrix.
std::uint64_t greedy_work_estimate(const cover_matrix& m);

// The cheapest cover to find, for when even the greedy one is too dear: each row not yet
// covered takes its column with the most rows (the cheaper, then the first, of equals). Its
// work, about two passes over the matrix, is charged to `stop`.
std::vector<index_t> widest_prime_cover(const cover_matrix& m, search_stop& stop);

// Rounds the linear relaxation: the columns whole in it (fraction 1), completed greedily.
void round_relaxation(active_matrix& a, const std::vector<double>& fraction,
                      std::int64_t product_cost, search_stop& stop, incumbent& best);

// Without primes or a matrix (the budget ran out before them): each one not yet covered grows
// into an implicant, one variable at a time.
std::vector<cube> grown_cover(const boolean_function& f);
