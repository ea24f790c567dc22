#include "pla_check.h"

#include <algorithm>
#include <utility>

namespace {

std::string counted(std::size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The rows of one output sorted into sets, with the line of each cube.
struct output_sets {
  cube_set on, dont_care, off, cover;
  std::vector<std::uint64_t> on_lines, off_lines, cover_lines;
  bool reads_off = false;  // fr, fdr: the off-set is given, the rest is don't-care
};

output_sets sets_of(const pla_file& function, std::size_t k, const pla_file& cover,
                    std::size_t cover_k) {
  const unsigned n = function.inputs;
  output_sets s{cube_set(n), cube_set(n), cube_set(n), cube_set(n), {}, {}, {}, false};
  const bool reads_dont_cares = function.type == pla_type::fd || function.type == pla_type::fdr;
  s.reads_off = function.type == pla_type::fr || function.type == pla_type::fdr;
  for (std::size_t i = 0; i < function.rows.size(); ++i) {
    const char c = function.rows[i].outputs[k];
    if (c == '1') {
      s.on.add(function.cubes[i]);
      s.on_lines.push_back(function.rows[i].line);
    } else if ((c == '-' || c == '2') && reads_dont_cares) {
      s.dont_care.add(function.cubes[i]);
    } else if (c == '0' && s.reads_off) {
      s.off.add(function.cubes[i]);
      s.off_lines.push_back(function.rows[i].line);
    }
  }
  for (std::size_t i = 0; i < cover.rows.size(); ++i) {
    if (cover.rows[i].outputs[cover_k] != '1') continue;
    s.cover.add(cover.cubes[i]);
    s.cover_lines.push_back(cover.rows[i].line);
  }
  return s;
}

std::vector<std::uint64_t> meet(const std::uint64_t* a, const std::uint64_t* b, std::size_t words) {
  std::vector<std::uint64_t> out(a, a + words);
  for (std::size_t w = 0; w < words; ++w) out[w] &= b[w];
  return out;
}

// The number of variables where the two cubes conflict (0: they meet).
unsigned distance(const std::uint64_t* a, const std::uint64_t* b, const cube_set& space) {
  unsigned d = 0;
  for (std::size_t w = 0; w < space.words(); ++w) {
    const std::uint64_t x = a[w] & b[w];
    std::uint64_t conflicts = ~(x | (x >> 1)) & 0x5555555555555555ull & space.full()[w];
    for (; conflicts != 0; conflicts &= conflicts - 1) ++d;
  }
  return d;
}

// The cubes of `from` within distance 1 of c (all that can meet c with one literal raised),
// leaving out index `skip`.
cube_set near(const cube_set& from, const std::uint64_t* c, cube_work& work,
              std::size_t skip = static_cast<std::size_t>(-1)) {
  cube_set out(from.variables());
  work.done += from.size();
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (i != skip && distance(from[i], c, from) <= 1) out.add(from[i]);
  }
  return out;
}

row_judgement judged(containment answer, bool yes_when_inside) {
  if (answer == containment::unknown) return row_judgement::unknown;
  return (answer == containment::inside) == yes_when_inside ? row_judgement::yes : row_judgement::no;
}

class output_checker {
 public:
  output_checker(const output_sets& s, const pla_check_budget& budget)
      : s_(s), n_(s.on.variables()) {
    verdict_work_.budget = budget.verdict;
    judge_work_.budget = budget.judgements;
  }

  pla_output_check run() {
    pla_output_check out;
    find_uncovered_one(out);
    find_covered_zeros(out);
    decide(out);
    judge_rows(out);
    return out;
  }

 private:
  // Every ON row inside C + DC; else the lowest vector that is not, and its first ON row.
  void find_uncovered_one(pla_output_check& out) {
    std::vector<std::uint64_t> best, found;
    for (std::size_t i = 0; i < s_.on.size(); ++i) {
      const containment a = cube_in_union(s_.on[i], {&s_.cover, &s_.dont_care}, verdict_work_,
                                          &found, best.empty() ? nullptr : &best);
      if (a == containment::unknown) {
        unknown_ = true;
        return;
      }
      if (a == containment::outside && !found.empty()) {
        best = found;
        out.uncovered_one = pla_witness{minterm_text(found, n_), s_.on_lines[i], 0};
      }
    }
  }

  // Each C row an implicant or not; the lowest covered zero and the first rows that hold it.
  void find_covered_zeros(pla_output_check& out) {
    implicant_.assign(s_.cover.size(), row_judgement::yes);
    std::vector<std::uint64_t> best, found;
    const auto consider = [&](containment a, std::size_t row, std::uint64_t off_line) {
      if (a == containment::inside) return;
      if (a == containment::unknown) {
        implicant_[row] = row_judgement::unknown;
        unknown_ = true;
        return;
      }
      implicant_[row] = row_judgement::no;
      if (found.empty()) return;
      best = found;
      out.covered_zero = pla_witness{minterm_text(found, n_), off_line, s_.cover_lines[row]};
    };
    for (std::size_t i = 0; i < s_.cover.size(); ++i) {
      const std::uint64_t* c = s_.cover[i];
      if (!s_.reads_off) {
        consider(cube_in_union(c, {&s_.on, &s_.dont_care}, verdict_work_, &found,
                               best.empty() ? nullptr : &best),
                 i, 0);
        continue;
      }
      for (std::size_t o = 0; o < s_.off.size() && implicant_[i] != row_judgement::unknown; ++o) {
        if (!cubes_intersect(c, s_.off[o], s_.off)) continue;
        const std::vector<std::uint64_t> both = meet(c, s_.off[o], s_.off.words());
        consider(cube_in_union(both.data(), {&s_.dont_care}, verdict_work_, &found,
                               best.empty() ? nullptr : &best),
                 i, s_.off_lines[o]);
      }
    }
  }

  void decide(pla_output_check& out) const {
    if (unknown_) {
      out.verdict = pla_verdict::undetermined;
      return;
    }
    if (out.uncovered_one && out.covered_zero) {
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

  // Whether cube h covers no zero, on the sets near the row being judged.
  containment implicant(const std::uint64_t* h, const cube_set& on, const cube_set& dc,
                        const cube_set& off) {
    if (!s_.reads_off) return cube_in_union(h, {&on, &dc}, judge_work_);
    for (std::size_t o = 0; o < off.size(); ++o) {
      if (!cubes_intersect(h, off[o], off)) continue;
      const std::vector<std::uint64_t> both = meet(h, off[o], off.words());
      const containment a = cube_in_union(both.data(), {&dc}, judge_work_);
      if (a != containment::inside) return a;
    }
    return containment::inside;
  }

  void judge_rows(pla_output_check& out) {
    const std::size_t words = s_.cover.words();
    for (std::size_t i = 0; i < s_.cover.size(); ++i) {
      const std::uint64_t* c = s_.cover[i];
      pla_row_judgement row;
      row.line = s_.cover_lines[i];
      row.literals = cube_literals(c, s_.cover);
      row.implicant = implicant_[i];
      out.literals += row.literals;
      // Past the budget a judgement stays unknown, at the same row on every machine.
      if (!judge_work_.exhausted()) {
        const cube_set on = near(s_.on, c, judge_work_), dc = near(s_.dont_care, c, judge_work_),
                       off = s_.reads_off ? near(s_.off, c, judge_work_) : cube_set(n_);
        if (row.implicant == row_judgement::no) row.prime = row_judgement::no;
        if (row.implicant == row_judgement::yes) {
          row.prime = row_judgement::yes;
          std::vector<std::uint64_t> half(c, c + words);
          for (unsigned j = 0; j < n_ && row.prime == row_judgement::yes; ++j) {
            const std::uint64_t pair = (c[j / 32] >> (2 * (j % 32))) & 3;
            if (pair == 3) continue;
            half[j / 32] ^= std::uint64_t{3} << (2 * (j % 32));  // the other half of the raised row
            const containment a = implicant(half.data(), on, dc, off);
            half[j / 32] ^= std::uint64_t{3} << (2 * (j % 32));
            if (a == containment::inside) row.prime = row_judgement::no;
            if (a == containment::unknown) row.prime = row_judgement::unknown;
          }
        }
        // Redundant: each part of the row in an ON row lies in the other rows and DC.
        const cube_set others = near(s_.cover, c, judge_work_, i);
        row.redundant = row_judgement::yes;
        for (std::size_t o = 0; o < on.size() && row.redundant == row_judgement::yes; ++o) {
          if (!cubes_intersect(c, on[o], on)) continue;
          const std::vector<std::uint64_t> both = meet(c, on[o], words);
          row.redundant = judged(cube_in_union(both.data(), {&others, &dc}, judge_work_), true);
        }
      }
      if (row.implicant == row_judgement::unknown || row.prime == row_judgement::unknown ||
          row.redundant == row_judgement::unknown) {
        ++out.undetermined_rows;
      }
      out.rows.push_back(row);
    }
  }

  const output_sets& s_;
  unsigned n_;
  cube_work verdict_work_, judge_work_;
  std::vector<row_judgement> implicant_;
  bool unknown_ = false;
};

// A vector in both the on-set and the off-set makes the file's meaning unclear: an error, as
// in the tables.
void check_on_off(const pla_file& f, std::size_t k, const output_sets& s) {
  for (std::size_t a = 0; a < s.on.size(); ++a) {
    for (std::size_t b = 0; b < s.off.size(); ++b) {
      if (!cubes_intersect(s.on[a], s.off[b], s.on)) continue;
      const std::vector<std::uint64_t> both = meet(s.on[a], s.off[b], s.on.words());
      std::vector<std::uint64_t> low(both);
      for (std::size_t w = 0; w < low.size(); ++w) {
        // The lowest vector of the meet: each absent variable at 0.
        const std::uint64_t free = low[w] & (low[w] >> 1) & 0x5555555555555555ull;
        low[w] &= ~(free << 1);
      }
      const bool off_later = s.off_lines[b] > s.on_lines[a];
      throw pla_error(f.name + " line " +
                      std::to_string(off_later ? s.off_lines[b] : s.on_lines[a]) + ": input " +
                      minterm_text(low, f.inputs) + " of output " + std::to_string(k) +
                      " is put into the " + (off_later ? "off-set" : "on-set") + ", but line " +
                      std::to_string(off_later ? s.on_lines[a] : s.off_lines[b]) +
                      " put it into the " + (off_later ? "on-set" : "off-set"));
    }
  }
}

}  // namespace

pla_check check_pla_cover(const pla_file& function, const pla_file& cover,
                          std::optional<std::size_t> output, const pla_check_budget& budget) {
  if (cover.inputs != function.inputs) {
    throw pla_error(cover.name + " line " + std::to_string(cover.inputs_line) + ": " +
                    counted(cover.inputs, "input") + ", but the function (" + function.name +
                    ") has " + std::to_string(function.inputs));
  }
  if (cover.outputs != function.outputs && cover.outputs != 1) {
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
  pla_check check;
  check.inputs = function.inputs;
  for (std::size_t k = first; k < last; ++k) {
    const output_sets s = sets_of(function, k, cover, single_cover ? 0 : k);
    check_on_off(function, k, s);
    pla_output_check out = output_checker(s, budget).run();
    out.index = k;
    if (k < function.output_names.size()) out.name = function.output_names[k];
    check.outputs.push_back(std::move(out));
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
