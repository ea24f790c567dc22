#include "pla_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "cover_check.h"
#include "cover_marking.h"
#include "minterm_text.h"

namespace {

std::string counted(std::size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

using row_bits = std::vector<std::uint64_t>;  // one bit per row of a file

// For each variable, the rows with each literal: the rows that meet a cube, and those that miss
// it by one variable only, come from a few word operations per literal of the cube instead of
// a test per row.
class conflict_index {
 public:
  explicit conflict_index(const cube_set& rows)
      : rows_(rows.size()),
        words_((rows.size() + 63) / 64),
        plain_(rows.variables() * words_, 0),
        complemented_(rows.variables() * words_, 0) {
    // One stretch of words_ per variable: memory grows with the rows times the inputs, as the
    // file does.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (unsigned j = 0; j < rows.variables(); ++j) {
        const std::uint64_t pair = (rows[i][j / 32] >> (2 * (j % 32))) & 3;
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (pair == 2) plain_[j * words_ + i / 64] |= bit;
        if (pair == 1) complemented_[j * words_ + i / 64] |= bit;
      }
    }
  }

  // The rows that meet c, and those in conflict with c in exactly one variable.
  void near(const std::uint64_t* c, unsigned variables, row_bits& meet, row_bits& one_off,
            cube_work& work) const {
    meet.assign(words_, ~std::uint64_t{0});
    if (rows_ % 64 != 0) meet.back() = (std::uint64_t{1} << (rows_ % 64)) - 1;
    one_off.assign(words_, 0);
    for (unsigned j = 0; j < variables; ++j) {
      const std::uint64_t pair = (c[j / 32] >> (2 * (j % 32))) & 3;
      if (pair == 3) continue;
      const std::uint64_t* conflict = (pair == 2 ? complemented_ : plain_).data() + j * words_;
      for (std::size_t w = 0; w < words_; ++w) {
        one_off[w] = (one_off[w] & ~conflict[w]) | (meet[w] & conflict[w]);
        meet[w] &= ~conflict[w];
      }
      work.done += words_;
    }
  }

 private:
  std::size_t rows_, words_;
  std::vector<std::uint64_t> plain_, complemented_;  // variable j's rows at j * words_
};

std::vector<std::uint64_t> meet(const std::uint64_t* a, const std::uint64_t* b, std::size_t words) {
  std::vector<std::uint64_t> out(a, a + words);
  for (std::size_t w = 0; w < words; ++w) out[w] &= b[w];
  return out;
}

row_judgement judged(containment answer) {
  if (answer == containment::unknown) return row_judgement::unknown;
  return answer == containment::inside ? row_judgement::yes : row_judgement::no;
}

// Calls each(i) for every row i whose bit is set, in file order.
template <class Each>
void for_each_row(const row_bits& bits, Each&& each) {
  for (std::size_t w = 0; w < bits.size(); ++w) {
    for (std::uint64_t b = bits[w]; b != 0; b &= b - 1) each(w * 64 + lowest_bit(b));
  }
}

// One output's answer as it is put together, and the work it may still do.
struct output_state {
  pla_output_check out;
  cube_work verdict_work, judge_work;
  std::vector<std::uint64_t> lowest_one, lowest_zero;  // as minterm cubes; empty: none yet
  bool open = false;                                   // the verdict's work ran out
};

class pla_checker {
 public:
  pla_checker(const pla_file& function, const pla_file& cover, std::size_t first, std::size_t last,
              bool single_cover, const pla_check_budget& budget)
      : f_(function),
        c_(cover),
        first_(first),
        last_(last),
        single_cover_(single_cover),
        reads_off_(reads_off_set(function.type)),
        n_(function.inputs),
        function_index_(function.cubes),
        cover_index_(cover.cubes),
        states_(last - first) {
    for (std::size_t k = first; k < last; ++k) {
      output_state& s = states_[k - first];
      s.verdict_work.budget = budget.verdict;
      s.judge_work.budget = budget.judgements;
      s.out.index = k;
      if (k < function.output_names.size()) s.out.name = function.output_names[k];
    }
  }

  // With `whole`, the cover's rows are judged as PLA rows too, within `whole_budget`.
  std::vector<pla_output_check> run(std::optional<pla_cover_judgement>* whole = nullptr,
                                    std::uint64_t whole_budget = 0) {
    find_uncovered_ones();
    check_cover_rows();
    if (whole) *whole = judge_whole(whole_budget);
    std::vector<pla_output_check> outs;
    for (output_state& s : states_) {
      decide(s);
      outs.push_back(std::move(s.out));
    }
    return outs;
  }

 private:
  row_set function_set(std::size_t row, std::size_t k) const {
    return set_of(f_.rows[row].outputs[k], f_.type);
  }
  bool in_cover(std::size_t row, std::size_t k) const {
    return c_.rows[row].outputs[single_cover_ ? 0 : k] == '1';
  }

  // The function rows among `bits` in set `wanted` of output k, with their lines if asked.
  cube_set function_rows(const row_bits& bits, std::size_t k, row_set wanted,
                         std::vector<std::uint64_t>* lines = nullptr) const {
    cube_set out(n_);
    for_each_row(bits, [&](std::size_t i) {
      if (function_set(i, k) != wanted) return;
      out.add(f_.cubes[i]);
      if (lines) lines->push_back(f_.rows[i].line);
    });
    return out;
  }

  // The cover rows of output k among `bits`, leaving out `skip`.
  cube_set cover_rows(const row_bits& bits, std::size_t k,
                      std::size_t skip = static_cast<std::size_t>(-1)) const {
    cube_set out(n_);
    for_each_row(bits, [&](std::size_t i) {
      if (i != skip && in_cover(i, k)) out.add(c_.cubes[i]);
    });
    return out;
  }

  // The cover rows of output k among `bits`, leaving out `skip` and the rows in `gone` (sorted).
  cube_set cover_rows_left(const row_bits& bits, std::size_t k, std::size_t skip,
                           const std::vector<std::size_t>& gone) const {
    cube_set out(n_);
    for_each_row(bits, [&](std::size_t i) {
      if (i != skip && in_cover(i, k) && !std::binary_search(gone.begin(), gone.end(), i)) {
        out.add(c_.cubes[i]);
      }
    });
    return out;
  }

  // Whether every one of output k in `row` lies in the other rows (but `gone`) and DC.
  containment still_covered(const std::uint64_t* row, std::size_t r, std::size_t k,
                            const row_bits& f_near, const row_bits& c_meet,
                            const std::vector<std::size_t>& gone, cube_work& work) const {
    const cube_set on = function_rows(f_near, k, row_set::on);
    const cube_set dc = function_rows(f_near, k, row_set::dont_care);
    const cube_set others = cover_rows_left(c_meet, k, r, gone);
    for (std::size_t o = 0; o < on.size(); ++o) {
      if (!cubes_intersect(row, on[o], on)) continue;
      const std::vector<std::uint64_t> both = meet(row, on[o], on.words());
      const containment a = cube_in_union(both.data(), {&others, &dc}, work);
      if (a != containment::inside) return a;
    }
    return containment::inside;
  }

  // Whether some input literal of `row` can be raised while it stays an implicant of every
  // output in `drives`: the row is then not prime as a PLA row.
  row_judgement raisable(const std::uint64_t* row, const std::vector<std::size_t>& drives,
                         const row_bits& f_near, cube_work& work) const {
    std::vector<cube_set> on, dc, off;
    for (const std::size_t k : drives) {
      on.push_back(function_rows(f_near, k, row_set::on));
      dc.push_back(function_rows(f_near, k, row_set::dont_care));
      off.push_back(reads_off_ ? function_rows(f_near, k, row_set::off) : cube_set(n_));
    }
    row_judgement answer = row_judgement::no;
    std::vector<std::uint64_t> half(row, row + c_.cubes.words());
    for (unsigned j = 0; j < n_; ++j) {
      const std::uint64_t flip = std::uint64_t{3} << (2 * (j % 32));
      if ((row[j / 32] & flip) == flip) continue;
      half[j / 32] ^= flip;
      row_judgement here = row_judgement::yes;
      for (std::size_t d = 0; d < drives.size() && here != row_judgement::no; ++d) {
        const containment a = implicant(half.data(), on[d], dc[d], off[d], work);
        if (a == containment::outside) here = row_judgement::no;
        if (a == containment::unknown) here = row_judgement::unknown;
      }
      half[j / 32] ^= flip;
      if (here == row_judgement::yes) return here;
      if (here == row_judgement::unknown) answer = here;
    }
    return answer;
  }

  // Every judgement of a row for the outputs it drives: yes when all are, no when one is not.
  static row_judgement all_of(const std::vector<const pla_row_judgement*>& per_output,
                              row_judgement pla_row_judgement::*field) {
    row_judgement answer = row_judgement::yes;
    for (const pla_row_judgement* j : per_output) {
      if (j->*field == row_judgement::no) return row_judgement::no;
      if (j->*field == row_judgement::unknown) answer = row_judgement::unknown;
    }
    return answer;
  }

  // The cover's rows as PLA rows, from the judgements of each output and, where those do not
  // settle it, tests of the outputs a row drives together.
  pla_cover_judgement judge_whole(std::uint64_t budget) const {
    pla_cover_judgement whole;
    cube_work work;
    work.budget = budget;
    std::vector<std::size_t> at(last_ - first_, 0), gone;
    std::set<std::vector<std::uint64_t>> products;
    row_bits f_meet, f_off, c_meet, c_off;
    for (std::size_t r = 0; r < c_.rows.size(); ++r) {
      pla_row_check row;
      std::vector<const pla_row_judgement*> per_output;
      for (std::size_t k = first_; k < last_; ++k) {
        if (!in_cover(r, k)) continue;
        row.drives.push_back(k);
        per_output.push_back(&states_[k - first_].out.rows[at[k - first_]++]);
      }
      if (row.drives.empty()) continue;
      const std::uint64_t* cube = c_.cubes[r];
      row.row = r + 1;
      row.line = c_.rows[r].line;
      row.literals = cube_literals(cube, c_.cubes);
      if (products.emplace(cube, cube + c_.cubes.words()).second) {
        ++whole.products;
        whole.literals += row.literals;
      }
      row.implicant = all_of(per_output, &pla_row_judgement::implicant);
      row.redundant = all_of(per_output, &pla_row_judgement::redundant);
      const bool prime_for_one =
          std::any_of(per_output.begin(), per_output.end(),
                      [](const pla_row_judgement* j) { return j->prime == row_judgement::yes; });
      cube_work index_work;
      function_index_.near(cube, n_, f_meet, f_off, index_work);
      cover_index_.near(cube, n_, c_meet, c_off, index_work);
      work.done += index_work.done;
      row_bits f_near = f_meet;
      for (std::size_t w = 0; w < f_near.size(); ++w) f_near[w] |= f_off[w];
      if (row.implicant != row_judgement::yes) {
        row.prime = row.implicant;
      } else if (prime_for_one) {
        row.prime = row_judgement::yes;
      } else if (!work.exhausted()) {
        const row_judgement r_able = raisable(cube, row.drives, f_near, work);
        row.prime = r_able == row_judgement::unknown ? r_able
                    : r_able == row_judgement::yes   ? row_judgement::no
                                                     : row_judgement::yes;
      }
      if (row.redundant == row_judgement::yes) {
        bool leaves = !work.exhausted();
        for (std::size_t d = 0; d < row.drives.size() && leaves; ++d) {
          leaves = still_covered(cube, r, row.drives[d], f_near, c_meet, gone, work) ==
                   containment::inside;
        }
        if (leaves) {
          gone.push_back(r);
          whole.removable_together.push_back(row.line);
        }
      } else {
        for (std::size_t d = 0; d < row.drives.size(); ++d) {
          if (per_output[d]->redundant == row_judgement::yes) {
            row.need_not_drive.push_back(row.drives[d]);
          }
        }
      }
      whole.rows.push_back(std::move(row));
    }
    return whole;
  }

  // Each ON row inside the cover and DC; the lowest vector outside and its first ON row.
  void find_uncovered_ones() {
    row_bits in_cover_meet, in_cover_off, in_function_meet, in_function_off;
    std::vector<std::uint64_t> found;
    for (std::size_t r = 0; r < f_.rows.size(); ++r) {
      bool wanted = false;
      for (std::size_t k = first_; k < last_ && !wanted; ++k) {
        wanted = function_set(r, k) == row_set::on && !states_[k - first_].open;
      }
      if (!wanted) continue;
      const std::uint64_t* row = f_.cubes[r];
      cube_work index_work;
      cover_index_.near(row, n_, in_cover_meet, in_cover_off, index_work);
      function_index_.near(row, n_, in_function_meet, in_function_off, index_work);
      for (std::size_t k = first_; k < last_; ++k) {
        output_state& s = states_[k - first_];
        if (function_set(r, k) != row_set::on || s.open) continue;
        s.verdict_work.done += index_work.done;
        const cube_set cover = cover_rows(in_cover_meet, k);
        const cube_set dc = function_rows(in_function_meet, k, row_set::dont_care);
        const containment a = cube_in_union(row, {&cover, &dc}, s.verdict_work, &found,
                                            s.lowest_one.empty() ? nullptr : &s.lowest_one);
        if (a == containment::unknown) s.open = true;
        if (a != containment::outside || found.empty()) continue;
        s.lowest_one = found;
        s.out.uncovered_one = pla_witness{minterm_text(found, n_), f_.rows[r].line, 0};
      }
    }
  }

  // Each cover row of each output: does it cover a zero (the lowest such vector is the witness),
  // is it prime, is it redundant.
  void check_cover_rows() {
    row_bits f_meet, f_off, c_meet, c_off;
    std::vector<std::uint64_t> found;
    for (std::size_t r = 0; r < c_.rows.size(); ++r) {
      bool wanted = false;
      for (std::size_t k = first_; k < last_ && !wanted; ++k) wanted = in_cover(r, k);
      if (!wanted) continue;
      const std::uint64_t* row = c_.cubes[r];
      cube_work index_work;
      function_index_.near(row, n_, f_meet, f_off, index_work);
      cover_index_.near(row, n_, c_meet, c_off, index_work);
      row_bits f_near = f_meet;
      for (std::size_t w = 0; w < f_near.size(); ++w) f_near[w] |= f_off[w];
      for (std::size_t k = first_; k < last_; ++k) {
        if (!in_cover(r, k)) continue;
        output_state& s = states_[k - first_];
        s.verdict_work.done += index_work.done;
        pla_row_judgement judgement;
        judgement.line = c_.rows[r].line;
        judgement.literals = cube_literals(row, c_.cubes);
        s.out.literals += judgement.literals;
        // The sets near the row: all that can meet it with one literal raised.
        const cube_set on = function_rows(f_near, k, row_set::on);
        const cube_set dc = function_rows(f_near, k, row_set::dont_care);
        std::vector<std::uint64_t> off_lines;
        const cube_set off =
            reads_off_ ? function_rows(f_near, k, row_set::off, &off_lines) : cube_set(n_);
        judgement.implicant = find_covered_zero(s, r, row, on, dc, off, off_lines, found);
        if (!s.judge_work.exhausted()) judge(s, r, k, row, judgement, on, dc, off, c_meet);
        if (judgement.implicant == row_judgement::unknown ||
            judgement.prime == row_judgement::unknown ||
            judgement.redundant == row_judgement::unknown) {
          ++s.out.undetermined_rows;
        }
        s.out.rows.push_back(judgement);
      }
    }
  }

  row_judgement find_covered_zero(output_state& s, std::size_t r, const std::uint64_t* row,
                                  const cube_set& on, const cube_set& dc, const cube_set& off,
                                  const std::vector<std::uint64_t>& off_lines,
                                  std::vector<std::uint64_t>& found) {
    if (s.open) return row_judgement::unknown;
    const auto consider = [&](containment a, std::uint64_t off_line) {
      if (a == containment::unknown) s.open = true;
      if (a != containment::outside || found.empty()) return;
      s.lowest_zero = found;
      s.out.covered_zero = pla_witness{minterm_text(found, n_), off_line, c_.rows[r].line};
    };
    if (!reads_off_) {
      const containment a = cube_in_union(row, {&on, &dc}, s.verdict_work, &found,
                                          s.lowest_zero.empty() ? nullptr : &s.lowest_zero);
      consider(a, 0);
      return judged(a);
    }
    row_judgement answer = row_judgement::yes;
    for (std::size_t o = 0; o < off.size() && !s.open; ++o) {
      if (!cubes_intersect(row, off[o], off)) continue;
      const std::vector<std::uint64_t> both = meet(row, off[o], off.words());
      const containment a = cube_in_union(both.data(), {&dc}, s.verdict_work, &found,
                                          s.lowest_zero.empty() ? nullptr : &s.lowest_zero);
      consider(a, off_lines[o]);
      if (a == containment::outside) answer = row_judgement::no;
    }
    return s.open ? row_judgement::unknown : answer;
  }

  // Whether cube h covers no zero, on the sets near the row being judged.
  containment implicant(const std::uint64_t* h, const cube_set& on, const cube_set& dc,
                        const cube_set& off, cube_work& work) const {
    if (!reads_off_) return cube_in_union(h, {&on, &dc}, work);
    for (std::size_t o = 0; o < off.size(); ++o) {
      if (!cubes_intersect(h, off[o], off)) continue;
      const std::vector<std::uint64_t> both = meet(h, off[o], off.words());
      const containment a = cube_in_union(both.data(), {&dc}, work);
      if (a != containment::inside) return a;
    }
    return containment::inside;
  }

  void judge(output_state& s, std::size_t r, std::size_t k, const std::uint64_t* row,
             pla_row_judgement& judgement, const cube_set& on, const cube_set& dc,
             const cube_set& off, const row_bits& cover_meet) const {
    const std::size_t words = c_.cubes.words();
    if (judgement.implicant == row_judgement::no) judgement.prime = row_judgement::no;
    if (judgement.implicant == row_judgement::yes) {
      // Prime: no literal can be raised, that is, the other half of each raised row covers a
      // zero.
      judgement.prime = row_judgement::yes;
      std::vector<std::uint64_t> half(row, row + words);
      for (unsigned j = 0; j < n_ && judgement.prime == row_judgement::yes; ++j) {
        const std::uint64_t flip = std::uint64_t{3} << (2 * (j % 32));
        if ((row[j / 32] & flip) == flip) continue;
        half[j / 32] ^= flip;
        const containment a = implicant(half.data(), on, dc, off, s.judge_work);
        half[j / 32] ^= flip;
        if (a == containment::inside) judgement.prime = row_judgement::no;
        if (a == containment::unknown) judgement.prime = row_judgement::unknown;
      }
    }
    // Redundant: each part of the row in an ON row lies in the other rows and DC.
    const cube_set others = cover_rows(cover_meet, k, r);
    judgement.redundant = row_judgement::yes;
    for (std::size_t o = 0; o < on.size() && judgement.redundant == row_judgement::yes; ++o) {
      if (!cubes_intersect(row, on[o], on)) continue;
      const std::vector<std::uint64_t> both = meet(row, on[o], words);
      judgement.redundant = judged(cube_in_union(both.data(), {&others, &dc}, s.judge_work));
    }
  }

  static void decide(output_state& s) {
    pla_output_check& out = s.out;
    if (s.open) {
      out.verdict = pla_verdict::undetermined;
    } else if (out.uncovered_one && out.covered_zero) {
      // The lower vector decides, as the lowest failing table entry does.
      out.verdict = out.uncovered_one->minterm < out.covered_zero->minterm
                        ? pla_verdict::uncovered_one
                        : pla_verdict::covered_zero;
    } else if (out.uncovered_one) {
      out.verdict = pla_verdict::uncovered_one;
    } else if (out.covered_zero) {
      out.verdict = pla_verdict::covered_zero;
    }
  }

  const pla_file& f_;
  const pla_file& c_;
  std::size_t first_, last_;
  bool single_cover_, reads_off_;
  unsigned n_;
  conflict_index function_index_, cover_index_;
  std::vector<output_state> states_;
};

// A vector in both the on-set and the off-set of an output leaves its meaning unclear: an
// error, as in the tables.
void check_on_off(const pla_file& f, std::size_t first, std::size_t last) {
  if (!reads_off_set(f.type)) return;
  const conflict_index index(f.cubes);
  row_bits meets, one_off;
  for (std::size_t a = 0; a < f.rows.size(); ++a) {
    cube_work work;
    bool on_somewhere = false;
    for (std::size_t k = first; k < last; ++k) {
      on_somewhere |= set_of(f.rows[a].outputs[k], f.type) == row_set::on;
    }
    if (!on_somewhere) continue;
    index.near(f.cubes[a], f.inputs, meets, one_off, work);
    for_each_row(meets, [&](std::size_t b) {
      for (std::size_t k = first; k < last; ++k) {
        if (set_of(f.rows[a].outputs[k], f.type) != row_set::on ||
            set_of(f.rows[b].outputs[k], f.type) != row_set::off) {
          continue;
        }
        std::vector<std::uint64_t> low = meet(f.cubes[a], f.cubes[b], f.cubes.words());
        for (std::size_t w = 0; w < low.size(); ++w) {
          // The lowest vector of the meet: each absent variable at 0.
          const std::uint64_t free = low[w] & (low[w] >> 1) & 0x5555555555555555ull;
          low[w] &= ~(free << 1);
        }
        const std::uint64_t on_line = f.rows[a].line, off_line = f.rows[b].line;
        const bool off_later = off_line > on_line;
        throw pla_error(f.name + " line " + std::to_string(off_later ? off_line : on_line) +
                        ": input " + minterm_text(low, f.inputs) + " of output " +
                        std::to_string(k) + " is put into the " +
                        (off_later ? "off-set" : "on-set") + ", but line " +
                        std::to_string(off_later ? on_line : off_line) + " put it into the " +
                        (off_later ? "on-set" : "off-set"));
      }
    });
  }
}

// Within the tables' 16 inputs an output is decided exactly on its truth table when the cube
// algebra's budget left it open: the same lowest failing vectors and first rows as the cube
// algebra gives, so a folder never goes unchecked for want of work that the tables can do.
void decide_on_tables(pla_output_check& out, const pla_file& function, const pla_file& cover) {
  const std::size_t k = out.index;
  const std::size_t cover_output = cover.outputs == 1 ? 0 : k;
  const boolean_function f = pla_function(function, k);
  const pla_cover c = pla_cover_of(cover, cover_output);
  std::vector<std::uint16_t> pos, abs;
  for (const cube& row : c.cubes) {
    pos.push_back(row.pos);
    abs.push_back(row.abs);
  }
  std::vector<std::uint8_t> covered(f.one.size(), 0);
  mark_covered(pos.data(), abs.data(), pos.size(), f.variables, covered.data());
  const auto first_row = [](const pla_file& file, std::size_t output, char mark, std::uint32_t m) {
    for (const pla_row& row : file.rows) {
      if (row.outputs[output] == mark && covers(row.input, m)) return row.line;
    }
    return std::uint64_t{0};
  };
  const auto text = [&](std::uint32_t m) { return minterm_text(m, f.variables); };
  const bool reads_off = reads_off_set(function.type);
  std::optional<std::uint32_t> lowest_one, lowest_zero;
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    const bool zero = !f.one[m] && !f.dont_care[m];
    if (!lowest_one && f.one[m] && !covered[m]) lowest_one = m;
    if (!lowest_zero && zero && covered[m]) lowest_zero = m;
  }
  out.uncovered_one.reset();
  out.covered_zero.reset();
  if (lowest_one) {
    out.uncovered_one = pla_witness{text(*lowest_one), first_row(function, k, '1', *lowest_one), 0};
  }
  if (lowest_zero) {
    out.covered_zero =
        pla_witness{text(*lowest_zero), reads_off ? first_row(function, k, '0', *lowest_zero) : 0,
                    first_row(cover, cover_output, '1', *lowest_zero)};
  }
  out.verdict = !lowest_one && !lowest_zero ? pla_verdict::success
                : lowest_one && (!lowest_zero || *lowest_one < *lowest_zero)
                    ? pla_verdict::uncovered_one
                    : pla_verdict::covered_zero;
}

}  // namespace

pla_check check_pla_cover(const pla_file& function, const pla_file& cover,
                          std::optional<std::size_t> output, const pla_check_budget& budget) {
  if (cover.inputs != function.inputs) {
    throw pla_error(cover.name + " line " + std::to_string(cover.inputs_line) + ": " +
                    counted(cover.inputs, "input") + ", but the function (" + function.name +
                    ") has " + std::to_string(function.inputs));
  }
  if (cover.outputs != function.outputs && cover.outputs != 1 && function.outputs != 1) {
    throw pla_error(cover.name + " line " + std::to_string(cover.outputs_line) + ": " +
                    counted(cover.outputs, "output") + ", but the function (" + function.name +
                    ") has " + std::to_string(function.outputs) +
                    "; a cover has as many outputs as the function, or one");
  }
  if (output && *output >= function.outputs) {
    throw pla_error(function.name + ": output " + std::to_string(*output) +
                    " asked for, but it has " + counted(function.outputs, "output") +
                    " (numbered from 0)");
  }
  const bool single_cover = cover.outputs == 1 && function.outputs > 1;
  std::size_t first = 0, last = function.outputs;
  if (output || single_cover) {
    first = output.value_or(0);
    last = first + 1;
  }
  check_on_off(function, first, last);
  pla_check check;
  check.inputs = function.inputs;
  const bool whole = !output && function.outputs > 1 && cover.outputs == function.outputs;
  check.outputs = pla_checker(function, cover, first, last, single_cover, budget)
                      .run(whole ? &check.whole : nullptr, budget.judgements);
  if (!too_many_variables(function.inputs)) {
    for (pla_output_check& out : check.outputs) {
      if (out.verdict == pla_verdict::undetermined) decide_on_tables(out, function, cover);
    }
  }
  return check;
}

const char* pla_verdict_key(pla_verdict v) {
  switch (v) {
    case pla_verdict::success:
      return "success";
    case pla_verdict::uncovered_one:
      return "uncovered_one";
    case pla_verdict::covered_zero:
      return "covered_zero";
    case pla_verdict::undetermined:
      return "undetermined";
  }
  return "";
}
