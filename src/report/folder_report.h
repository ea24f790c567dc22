#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minimum.h"
#include "verdict.h"

// Everything the report says about one submission folder: the checker's verdict, the function,
// every product of the cover with its faults, the failing minterms, the cover's cost against
// the minimum, and what is off in the files' form. Output formats read it; nothing here prints.

struct product_report {
  std::size_t index = 0;  // from 0, as in the checker's listing
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
  std::uint64_t line = 1;  // 1 + the line feeds before the record's first character
  unsigned literals = 0;
  std::vector<std::uint32_t> covered_zeros;
  bool implicant = false;  // covers no zero
  // The literals whose removal alone leaves an implicant, as bits (bit k: the variable of
  // minterm bit k).
  std::uint16_t removable = 0;
  std::optional<cube> expands_to;  // for an implicant that is not prime: a prime containing it
  bool prime = false;              // an implicant with nothing removable
  bool redundant = false;          // every one it covers is covered by another product too
  std::optional<std::size_t> duplicate_of;  // the first earlier product with the same masks
  bool essential = false;                   // a prime that alone covers some one among all primes
};

struct covered_zero {
  std::uint32_t minterm = 0;
  std::vector<std::size_t> products;
};

struct minimum_report {
  std::size_t products = 0;
  std::size_t literals = 0;
  bool proven = false;
  std::size_t lower_bound = 0;
  std::vector<std::string> cover;
  std::vector<cube> cover_cubes;  // the same products as masks
  std::vector<std::uint32_t> independent_ones;
  std::size_t primes = 0;
  std::size_t essential_primes = 0;
  bool timed_out = false;
  double seconds = 0;
};

struct folder_report {
  std::string folder;
  // A folder that does not exist or cannot be read: nothing else is filled in.
  std::optional<std::string> folder_error;

  std::string cover_file = "output.txt";  // where the products' line numbers point
  std::uint64_t variables = 0;            // as measured, even beyond the limit
  verdict result;
  std::vector<std::uint32_t> ones;               // table entries listed as a one
  std::vector<std::uint32_t> dont_cares;         // listed as a don't-care and not as a one
  std::vector<std::uint32_t> ones_beyond_table;  // distinct numbers >= 2^n listed as ones
  std::uint32_t zeros = 0;                       // table entries listed as neither
  std::vector<product_report> products;
  std::size_t literals = 0;
  std::vector<covered_zero> covered_zeros;
  std::vector<std::uint32_t> uncovered_ones;
  std::optional<minimum_report> minimum;
  std::vector<std::string> warnings;
};
