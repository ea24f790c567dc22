/*
 * Generates benchmark inputs in memory as pairs of texts: implicant lines, and a list of the ones
 * and don't-cares. The speed instances first settle a function and a cover as bit masks, then
 * print both, so the two texts agree; the stress instances put random or repeated bytes in place
 * of one of the texts. Each generator seeds its own engine, so the order of random draws is part
 * of an instance's identity: an added or moved draw changes everything after it.
 */
#include "instances.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>

namespace {

// A variable's bit in abs means it is absent from the product; otherwise its bit in pos tells
// plain from complemented. No bit may be set in both masks.
struct cube {
  std::uint32_t pos, abs;
};

// One implicant line: three characters per variable, first variable leftmost.
void append_line(std::string& out, cube c, unsigned n) {
  for (unsigned k = 0; k < n; ++k) {
    // The first variable takes the highest bit: with n = 3, pos = 4 and abs = 1 the line is " a
    // b'   ".
    const std::uint32_t bit = 1u << (n - 1 - k);
    const char letter = static_cast<char>('a' + k);
    if (c.abs & bit) {
      out += "   ";
    } else {
      out += ' ';
      out += letter;
      out += (c.pos & bit) ? ' ' : '\'';
    }
  }
  out += '\n';
}

enum value : std::uint8_t { zero, one, dont_care };

std::string minterm_file(const std::vector<value>& function) {
  std::string out;
  for (std::size_t m = 0; m < function.size(); ++m) {
    if (function[m] == one) out += std::to_string(m) + "\n";
  }
  // Don't-cares follow in a second pass, so all ones come first.
  for (std::size_t m = 0; m < function.size(); ++m) {
    if (function[m] == dont_care) out += "x" + std::to_string(m) + "\n";
  }
  return out;
}

template <class Visit>
void for_each_minterm(cube c, Visit visit) {
  // Subtracting one and masking steps down through the subsets of abs: 5 gives 5, 4, 1, 0. The
  // zero subset must be visited too, hence the exit after the visit.
  for (std::uint32_t free = c.abs;; free = (free - 1) & c.abs) {
    visit(c.pos | free);
    if (free == 0) break;
  }
}

// A random function (ones, don't-cares) and a correct cover of it: each uncovered one is grown
// into a cube, variable by variable in random order, as long as the cube meets no zero.
instance typical(const char* name, unsigned n, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<value> function(std::size_t{1} << n);
  for (value& v : function) {
    const auto roll = random() % 100;
    // About 30 % ones, 5 % don't-cares and 65 % zeros.
    v = roll < 30 ? one : roll < 35 ? dont_care : zero;
  }
  std::vector<std::uint32_t> order(function.size());
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<bool> covered(function.size());
  std::vector<unsigned> variables(n);
  std::iota(variables.begin(), variables.end(), 0u);
  std::string implicants;
  for (std::uint32_t m : order) {
    if (function[m] != one || covered[m]) continue;
    cube c{m, 0};
    std::shuffle(variables.begin(), variables.end(), random);
    for (unsigned v : variables) {
      // Clearing the bit in pos keeps the masks disjoint. A variable refused once needs no second
      // try, since a larger cube would still meet that zero; the final cube is therefore maximal.
      const cube wider{c.pos & ~(1u << v), c.abs | (1u << v)};
      bool meets_zero = false;
      for_each_minterm(wider, [&](std::uint32_t x) { meets_zero |= function[x] == zero; });
      if (!meets_zero) c = wider;
    }
    for_each_minterm(c, [&](std::uint32_t x) { covered[x] = true; });
    append_line(implicants, c, n);
  }
  return {name, implicants, minterm_file(function)};
}

// Random cubes with a number of absent variables in [min_absent, max_absent]; the function is
// exactly what they cover, a twentieth of it listed as don't-cares, so the cover is correct.
instance union_of_cubes(const char* name, std::size_t count, unsigned min_absent,
                        unsigned max_absent, std::uint32_t seed) {
  constexpr unsigned n = 16;
  std::mt19937 random(seed);
  std::vector<value> function(std::size_t{1} << n, zero);
  std::string implicants;
  std::vector<unsigned> variables(n);
  std::iota(variables.begin(), variables.end(), 0u);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned absent =
        min_absent + static_cast<unsigned>(random() % (max_absent - min_absent + 1));
    std::shuffle(variables.begin(), variables.end(), random);
    cube c{static_cast<std::uint32_t>(random()) & 0xFFFFu, 0};
    for (unsigned k = 0; k < absent; ++k) c.abs |= 1u << variables[k];
    // Without this, a bit left in pos would stay set in every visited number, and half the cube or
    // more would be missed.
    c.pos &= ~c.abs;
    // Where cubes overlap, the last draw decides between one and don't-care.
    for_each_minterm(c, [&](std::uint32_t x) { function[x] = random() % 20 ? one : dont_care; });
    append_line(implicants, c, n);
  }
  return {name, implicants, minterm_file(function)};
}

// 65,535 lines, alternately wide (8 to 12 absent) and narrow (0 to 3 absent).
instance full_file() {
  instance wide = union_of_cubes("", 32768, 8, 12, 4);
  instance narrow = union_of_cubes("", 32767, 0, 3, 5);
  std::string implicants;
  std::vector<value> function(65536, zero);
  for (const instance* part : {&wide, &narrow}) {
    std::size_t at = 0;
    while (at < part->input_txt.size()) {
      const std::size_t end = part->input_txt.find('\n', at);
      const bool dc = part->input_txt[at] == 'x';
      const auto m = std::stoul(part->input_txt.substr(at + (dc ? 1 : 0), end - at));
      // A one from either part wins over a don't-care, whichever is read first.
      if (function[m] != one) function[m] = dc ? dont_care : one;
      at = end + 1;
    }
  }
  for (std::size_t line = 0; line < 65535; ++line) {
    const std::string& source = line % 2 ? narrow.output_txt : wide.output_txt;
    implicants.append(source, (line / 2) * 49, 49);
  }
  return {"65535 lines, wide+narrow", implicants, minterm_file(function)};
}

std::string random_bytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() & 0xFF);
    if (c == 26) c = 'x';  // Ctrl-Z would end the file early and spare the tool the work
  }
  return bytes;
}

constexpr std::size_t stress_size = 20 * 1000 * 1000;

}  // namespace

// Lambdas without captures convert to plain function pointers, so nothing is generated until an
// entry is called.
std::vector<instance_maker> speed_instances() {
  return {
      [] { return typical("16 vars, typical cover", 16, 1); },
      [] { return union_of_cubes("16 vars, 32,000 minterms", 32000, 0, 0, 2); },
      [] { return union_of_cubes("16 vars, 20,000 wide cubes", 20000, 8, 12, 3); },
      full_file,
      [] { return typical("10 vars, everyday", 10, 6); },
  };
}

std::vector<instance_maker> stress_instances() {
  return {
      [] {
        // The leading line feed leaves the first line empty, and counts towards the 20 MB.
        return instance{"20 MB output.txt, n = 0", "\n" + random_bytes(stress_size - 1, 7), "0\n"};
      },
      [] {
        // The cover is well-formed, two lines of three variables, so only the minterm list is
        // junk.
        return instance{"20 MB junk input.txt", " a' b'   \n    b' c \n",
                        random_bytes(stress_size, 8)};
      },
      [] {
        return instance{"single 20 MB line", std::string(stress_size, 'a'), "0\n"};
      },
  };
}
