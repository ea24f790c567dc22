// The exact minimum of a multi-output function of up to 16 inputs, as a PLA: fewest rows (each
// a product shared by the outputs it drives), then fewest input literals. The columns are the
// multi-output primes (a cube with the set of outputs it is an implicant of, maximal in both),
// the rows of the covering matrix are the (minterm, output) ones, and the minimum search
// (branch_and_bound.h) runs on it with the same budget, so that the result is the same on every
// machine.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cube.h"
#include "minimum.h"

struct multi_output_minimum {
  // The rows' input cubes in result.cover (sorted by (abs, pos)); products counts rows,
  // literals their input literals, lower_bound rows. independent_ones stays empty.
  minimum_result result;
  // Per row of result.cover, a '1' or '0' per output: the outputs it drives. Each driven
  // output needs the row (no output is driven where the other rows already cover it).
  std::vector<std::string> drives;
  // Empty when searched; else why not (the multi-output primes need more memory than the budget
  // allows, or more than 64 outputs): then result holds no cover.
  std::string not_searched;
};

// The lattice of multi-output primes holds a mask of outputs and a byte per cube of the 3^n
// cubes; it may take at most budget / lattice_share bytes.
constexpr std::uint64_t lattice_share = 4;

// Why a function of `inputs` and `outputs` is not searched under `options` (more than 64
// outputs, or a lattice larger than the budget allows), or empty: asked before its tables are
// built, so that memory stays in proportion to what is searched.
std::string multi_output_not_searched(unsigned inputs, std::size_t outputs,
                                      const search_options& options);

// `outputs` holds each output's ones and don't-cares, all of the same variable count (at most
// 16). Deterministic whenever the search ends before the deadline.
multi_output_minimum find_multi_output_minimum(
    const std::vector<boolean_function>& outputs, std::chrono::steady_clock::time_point deadline,
    const std::function<void(const search_progress&)>& progress = {},
    const search_options& options = {});

// The covering problem the search is given, for a peer in a benchmark: per column (a
// multi-output prime that covers a one) its input cube and the (minterm, output) rows it covers,
// numbered from 0 up to `rows`. False, with `why`, when it is not built (as not_searched).
struct multi_output_problem {
  std::size_t rows = 0;
  std::vector<cube> inputs;
  std::vector<std::vector<std::uint32_t>> covers;
  std::string why;
};
bool multi_output_covering_problem(const std::vector<boolean_function>& outputs,
                                   const search_options& options, multi_output_problem& problem);
