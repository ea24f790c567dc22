// Cubes over any number of variables and the questions two-level logic asks of a union of them:
// is a cube contained in it, and if not, which input vector shows it. The answer comes from
// cube algebra (cofactors and the tautology test), so that time and memory grow with the cubes,
// not with 2^n; work is counted so that a hard question stops at the same point on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Positional notation: two bits per variable, bit 2j "the variable may be 0", bit 2j+1 "it may be
// 1", variable j (from the first, leftmost one) in word j / 32. 11: absent, 10: plain, 01:
// complemented, 00: the cube is empty. Unused bits of the last word are 0.
class cube_set {
 public:
  explicit cube_set(unsigned variables = 0);

  unsigned variables() const { return variables_; }
  std::size_t words() const { return words_; }
  std::size_t size() const { return bits_.size() / words_; }
  bool empty() const { return size() == 0; }
  const std::uint64_t* operator[](std::size_t i) const { return bits_.data() + i * words_; }

  void add(const std::uint64_t* c);
  // A cube from its row text: '1' plain, '0' complemented, anything else absent.
  void add_text(const char* text);
  void reserve(std::size_t count) { bits_.reserve(count * words_); }
  // The bits of the universal cube (every variable absent), per word.
  const std::vector<std::uint64_t>& full() const { return full_; }

 private:
  unsigned variables_;
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
  std::vector<std::uint64_t> full_;
};

// Cube tests on words of one set's width.
bool cubes_intersect(const std::uint64_t* a, const std::uint64_t* b, const cube_set& space);
bool cube_contains(const std::uint64_t* outer, const std::uint64_t* inner, std::size_t words);
unsigned cube_literals(const std::uint64_t* c, const cube_set& space);
// The cube as row text: '1', '0' or '-' per variable.
std::string cube_text(const std::uint64_t* c, unsigned variables);

// Work done and the most allowed: one unit per word of a cube that a test or a cofactor touches
// (a cube of n variables has (n + 31) / 32 words), so that wide cubes cost what they take.
struct cube_work {
  std::uint64_t done = 0;
  std::uint64_t budget = 0;
  bool exhausted() const { return done > budget; }
};

enum class containment { inside, outside, unknown };

// Whether the cube `c` lies inside the union of the cubes in `sets`, by the tautology test on
// their cofactors (unate variables reduced, splitting on the most binate one). When it does not
// and `lowest` is asked for, the lowest input vector of `c` outside the union (as a number
// whose most significant bit is the first variable), written as a minterm cube (one bit per
// variable) into `lowest`; only vectors below `below` (when given) are searched for, and
// `outside` with no vector found means none lies below it. `unknown` when the work ran out.
containment cube_in_union(const std::uint64_t* c, const std::vector<const cube_set*>& sets,
                          cube_work& work, std::vector<std::uint64_t>* lowest = nullptr,
                          const std::vector<std::uint64_t>* below = nullptr);

// The minterm cube as 0/1 characters, first variable first.
std::string minterm_text(const std::vector<std::uint64_t>& minterm, unsigned variables);
