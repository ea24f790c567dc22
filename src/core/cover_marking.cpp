#include "cover_marking.h"

#include <vector>

#include "cube.h"
#include "word_lattice.h"

namespace {

using word_lattice::power_of_3;
using word_lattice::word_vars;

// walk_steps[x]: 2^(set bits of x), the words a cube with free high variables x walks to. A
// lookup, since it is summed over every cube to choose the marking's way.
struct walk_step_table {
  std::uint16_t of[1 << 10] = {};
  constexpr walk_step_table() {
    of[0] = 1;
    for (unsigned x = 1; x < (1u << 10); ++x)
      of[x] = static_cast<std::uint16_t>(2 * of[x & (x - 1)]);
  }
};
constexpr walk_step_table walk_steps;

}  // namespace

void mark_covered(const std::uint16_t* pos, const std::uint16_t* abs, std::size_t cubes, unsigned n,
                  std::uint8_t* covered) {
  const unsigned high_vars = n > word_vars ? n - word_vars : 0;
  const std::uint32_t all_vars = (std::uint32_t{1} << n) - 1;
  // A cube with pos and abs overlapping, or with pos bits beyond n, covers nothing; abs bits
  // beyond n never decide.
  const auto covers_something = [&](std::size_t i) {
    return (pos[i] & abs[i]) == 0 && (pos[i] & ~all_vars) == 0;
  };

  // The high variables split into upper ones, over which cubes are merged into rows numbered in
  // base 3 and then spread, and lower ones, whose free values each cube walks within its row.
  // Walking all of them costs 2^(absent high variables) per cube; merging the upper ones costs
  // about upper_vars * 3^upper_vars rows whatever the cubes. The merged table is kept within
  // 8,192 words (64 KiB): touching fresh memory costs more than the word operations it saves.
  unsigned upper_vars = 0;
  while (upper_vars < high_vars &&
         power_of_3(upper_vars + 1) << (high_vars - upper_vars - 1) <= 8192) {
    ++upper_vars;
  }
  const std::uint32_t lower_high = (std::uint32_t{1} << (high_vars - upper_vars)) - 1;
  std::uint64_t walk_all = 0, walk_lower = 0;
  for (std::size_t i = 0; i < cubes; ++i) {
    const std::uint32_t free_high = (abs[i] & all_vars) >> word_vars;
    walk_all += walk_steps.of[free_high];
    walk_lower += walk_steps.of[free_high & lower_high];
  }
  const std::uint64_t spread_steps = std::uint64_t{upper_vars} * power_of_3(upper_vars)
                                     << (high_vars - upper_vars);
  if (walk_all <= walk_lower + spread_steps) upper_vars = 0;
  const unsigned lower_vars = high_vars - upper_vars;
  const std::uint32_t lower_mask = (std::uint32_t{1} << lower_vars) - 1;

  // Rows numbered by the upper cube's node in the word lattice, each 2^lower_vars words long.
  using word_lattice::ternary;
  std::vector<std::uint64_t> merged(power_of_3(upper_vars) << lower_vars);
  for (std::size_t i = 0; i < cubes; ++i) {
    if (!covers_something(i)) continue;
    const std::uint32_t a = abs[i] & all_vars;
    const std::uint64_t pattern = word_lattice::word_pattern(pos[i], a);
    const std::uint32_t high_pos = std::uint32_t{pos[i]} >> word_vars;
    const std::uint32_t high_abs = a >> word_vars;
    std::uint64_t* const row =
        merged.data() +
        (word_lattice::node_of(high_pos >> lower_vars, high_abs >> lower_vars) << lower_vars);
    const std::uint32_t lower_pos = high_pos & lower_mask;
    const std::uint32_t lower_abs = high_abs & lower_mask;
    for_each_minterm(lower_pos, lower_abs, [&](std::uint32_t at) { row[at] |= pattern; });
  }
  // Every row passes its words down to the rows of the upper cubes it contains: afterwards the
  // row of each full upper minterm holds the union of the rows of all cubes containing it.
  word_lattice::spread_down_absent(
      upper_vars, std::size_t{1} << lower_vars,
      [&](std::size_t to, std::size_t from) { merged[to] |= merged[from]; });

  const std::size_t minterms = std::size_t{1} << n;
  for (std::size_t high = 0; high << word_vars < minterms; ++high) {
    const std::uint64_t word =
        merged[(std::size_t{ternary.of[high >> lower_vars]} << lower_vars) | (high & lower_mask)];
    std::uint8_t* const out = covered + (high << word_vars);
    const std::size_t size = minterms < 64 ? minterms : 64;
    for (std::size_t k = 0; k < size; ++k) {  // without branches: covers look random
      out[k] = static_cast<std::uint8_t>(out[k] | ((word >> k) & 1));
    }
  }
}
