// The fixing step: columns decided at a node without branching, because a bound proves it.
// A column whose inclusion lifts the node's bound to the ceiling (the cost a cover must stay
// below) cannot be in a better cover and leaves; one whose exclusion would lift it must be in
// every better cover and is chosen. (Reductions also remove and choose columns; they keep some
// minimum rather than prove a bound, and live in reductions.h.)
//
// Each test is against the bound of the node as it was bounded, before any choice made here:
// a choice only narrows the covers the other tests speak of, so all of them stay sound.
#pragma once

#include <cstdint>

#include "active_matrix.h"
#include "cost_rounding.h"
#include "lagrangian_bound.h"
#include "linear_relaxation.h"
#include "search_stop.h"

// By the Lagrangian reduced costs `l.red` of a run whose bound was `bound`, at a node that had
// cost `base` chosen. True when a column was fixed.
bool fix_by_lagrangian(active_matrix& a, const lagrangian_bound& l, double bound, std::int64_t base,
                       std::int64_t ceiling, const cost_rounding& rounded, search_stop& stop);

// By the linear relaxation just solved at a node that had cost `base` chosen (its checked
// bounds with and without each column). True when a column was fixed.
bool fix_by_relaxation(active_matrix& a, const linear_relaxation& lp, std::int64_t base,
                       std::int64_t ceiling, search_stop& stop);
