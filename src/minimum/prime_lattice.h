// The primes as the first phase of a search: their work (cubes of the ternary lattice) is
// charged to the search's stop, and they give up (false, `primes` incomplete) once it says so.
#pragma once

#include <vector>

#include "cube.h"
#include "search_stop.h"

bool prime_implicants(const boolean_function& f, search_stop& stop, std::vector<cube>& primes);
