// Prime implicants by dynamic programming over the ternary lattice of all 3^n cubes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "minimum.h"
#include "prime_lattice.h"

namespace {

// Per cube of the lattice, one byte of flags.
constexpr std::uint8_t inside_flag = 1;      // every minterm is a one or a don't-care
constexpr std::uint8_t has_one_flag = 2;     // some minterm is a one
constexpr std::uint8_t expandable_flag = 4;  // a larger cube of the lattice is inside too

// Cubes between two looks at the stop.
constexpr std::uint32_t look_every = std::uint32_t{1} << 22;
// A pass over a cube of the lattice, a byte's work in a tight loop, takes about a quarter of
// the time of a unit of the search's work (an entry of the covering matrix touched): 16
// variables' primes cost 345 million units, not 1.4 billion.
constexpr std::uint32_t cubes_per_unit = 4;

struct free_deleter {
  void operator()(std::uint8_t* p) const { std::free(p); }
};

// Digit k of a lattice index (base 3) is variable k: 0 complemented, 1 plain, 2 absent.
cube cube_of_index(std::uint32_t index, unsigned n) {
  cube c;
  for (unsigned k = 0; k < n; ++k) {
    const std::uint32_t digit = index % 3;
    index /= 3;
    if (digit == 2) {
      c.abs = static_cast<std::uint16_t>(c.abs | (1u << k));
    } else if (digit == 1) {
      c.pos = static_cast<std::uint16_t>(c.pos | (1u << k));
    }
  }
  return c;
}

// For each variable k in turn, hands `step` every triple of blocks of s = 3^k cubes that differ
// only in digit k (complemented, plain, absent). False once `stop` says so; it is asked every
// few million cubes, charged at cubes_per_unit.
template <class Step>
bool for_each_triple(std::uint8_t* lattice, std::uint32_t size,
                     const std::vector<std::uint32_t>& power, search_stop& stop, Step step) {
  for (std::size_t k = 0; k + 1 < power.size(); ++k) {
    if (stop.should_stop()) return false;
    const std::uint32_t s = power[k];
    std::uint32_t done = 0;  // cubes since the last look at the stop
    for (std::uint32_t base = 0; base < size; base += 3 * s) {
      if ((done += 3 * s) >= look_every) {
        stop.charge(done / cubes_per_unit);
        if (stop.should_stop()) return false;
        done = 0;
      }
      std::uint8_t* low = lattice + base;
      step(low, low + s, low + 2 * s, s);
    }
    stop.charge(done / cubes_per_unit);
  }
  return true;
}

}  // namespace

bool prime_implicants(const boolean_function& f, search_stop& stop, std::vector<cube>& primes) {
  primes.clear();
  const unsigned n = f.variables;
  std::uint32_t size = 1;
  std::vector<std::uint32_t> power(n + 1, 1);
  for (unsigned k = 0; k < n; ++k) {
    size *= 3;
    power[k + 1] = size;
  }
  if (stop.should_stop()) return false;
  // calloc: fresh pages come zeroed, without a pass over 43 MB at n = 16.
  const std::unique_ptr<std::uint8_t[], free_deleter> lattice(
      static_cast<std::uint8_t*>(std::calloc(size, 1)));
  if (!lattice) throw std::bad_alloc();
  const std::uint32_t minterms = std::uint32_t{1} << n;
  stop.charge(minterms);
  // Minterm m sits at the index whose digits are the bits of m.
  std::uint32_t index = 0;
  for (std::uint32_t m = 0; m < minterms; ++m) {
    if (m != 0) {
      // Incrementing m clears its trailing ones and sets the next bit.
      for (unsigned k = 0;; ++k) {
        if ((m >> k) & 1u) {
          index += power[k];
          break;
        }
        index -= power[k];
      }
    }
    const bool one = f.one[m] != 0;
    if (one || f.dont_care[m] != 0) {
      lattice[index] = static_cast<std::uint8_t>(inside_flag | (one ? has_one_flag : 0));
    }
  }
  // Per variable, the cube with it absent from its two halves. Cubes with absent variables
  // above k get values from unfinished halves here, but are rewritten by the pass of their
  // highest absent variable, whose halves are final by then.
  const auto join = [](std::uint8_t* low, std::uint8_t* high, std::uint8_t* both, std::uint32_t s) {
    for (std::uint32_t i = 0; i < s; ++i) {
      const std::uint8_t a = low[i];
      const std::uint8_t b = high[i];
      both[i] = static_cast<std::uint8_t>((a & b & inside_flag) | ((a | b) & has_one_flag));
    }
  };
  // Then both halves of a cube that lies inside are expandable.
  const auto mark = [](std::uint8_t* low, std::uint8_t* high, const std::uint8_t* both,
                       std::uint32_t s) {
    for (std::uint32_t i = 0; i < s; ++i) {
      const auto e = static_cast<std::uint8_t>((both[i] & inside_flag) * expandable_flag);
      low[i] = static_cast<std::uint8_t>(low[i] | e);
      high[i] = static_cast<std::uint8_t>(high[i] | e);
    }
  };
  if (!for_each_triple(lattice.get(), size, power, stop, join)) return false;
  if (!for_each_triple(lattice.get(), size, power, stop, mark)) return false;
  // Primes: inside, with a one, and not expandable.
  for (std::uint32_t i = 0; i < size; ++i) {
    if ((i & (look_every - 1)) == 0) {
      stop.charge(std::min(look_every, size - i) / cubes_per_unit);
      if (stop.should_stop()) return false;
    }
    if (lattice[i] == (inside_flag | has_one_flag)) primes.push_back(cube_of_index(i, n));
  }
  std::sort(primes.begin(), primes.end());
  return true;
}

std::vector<cube> prime_implicants(const boolean_function& f) {
  search_stop stop(std::chrono::steady_clock::time_point::max(),
                   std::numeric_limits<std::uint64_t>::max());
  std::vector<cube> primes;
  prime_implicants(f, stop, primes);
  return primes;
}
