#include "analysis.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "cover_check.h"
#include "cube.h"
#include "cube_words.h"
#include "format_warnings.h"
#include "function_file.h"
#include "implicant_file.h"
#include "intended_cover.h"
#include "measurement.h"
#include "multi_output_minimum.h"
#include "product_zero_tables.h"
#include "standing.h"
#include "text_reader.h"
#include "word_lattice.h"

namespace {

// The zero neighbours of minterms across one variable: bit m of the result is set when
// m ^ (1 << k) is a zero, for the minterms of word w.
std::uint64_t zero_across(const minterm_set& zeros, std::size_t w, unsigned k) {
  if (k >= 6) return zeros.word(w ^ (std::size_t{1} << (k - 6)));
  const std::uint64_t high_half = word_lattice::within_word[k];  // bit k set
  const unsigned shift = 1u << k;
  const std::uint64_t z = zeros.word(w);
  return ((z >> shift) & ~high_half) | ((z << shift) & high_half);
}

// The cubes of a product list one after the other, as count_coverage walks them.
class list_cubes {
 public:
  explicit list_cubes(const product_list& products) : products_(products) {}
  class iterator {
   public:
    iterator(const product_list& products, std::size_t i) : products_(products), i_(i) {}
    cube operator*() const { return {products_.pos(i_), products_.abs(i_)}; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return i_ != other.i_; }

   private:
    const product_list& products_;
    std::size_t i_;
  };
  iterator begin() const { return {products_, 0}; }
  iterator end() const { return {products_, products_.size()}; }

 private:
  const product_list& products_;
};

// Copies among few redundant products: their indices sorted by masks, 11 bits at a time and
// stably, so that equal masks stay in index order; the first of each run is the one every later
// copy repeats. Returns (cube index, first product) per cube that has copies.
std::vector<std::pair<std::uint32_t, std::size_t>> copies_by_sorting(product_list& products,
                                                                     std::size_t redundant) {
  const auto key = [&](std::uint32_t i) {
    return std::uint32_t{products.pos(i)} | std::uint32_t{products.abs(i)} << 16;
  };
  std::vector<std::uint32_t> by_masks, sorted(redundant);
  by_masks.reserve(redundant);
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (products.has(i, product_list::redundant_flag)) {
      by_masks.push_back(static_cast<std::uint32_t>(i));
    }
  }
  for (unsigned shift = 0; shift < 32; shift += 11) {
    std::size_t start[2049] = {};
    for (const std::uint32_t i : by_masks) ++start[((key(i) >> shift) & 2047) + 1];
    for (std::size_t digit = 1; digit < 2049; ++digit) start[digit] += start[digit - 1];
    for (const std::uint32_t i : by_masks) sorted[start[(key(i) >> shift) & 2047]++] = i;
    by_masks.swap(sorted);
  }
  std::vector<std::pair<std::uint32_t, std::size_t>> firsts;
  for (std::size_t k = 1, first = 0; k < by_masks.size(); ++k) {
    if (key(by_masks[k]) != key(by_masks[k - 1])) {
      first = k;
      continue;
    }
    products.mark_copy(by_masks[k]);
    if (k == first + 1) {
      const std::uint32_t i = by_masks[first];
      firsts.emplace_back(static_cast<std::uint32_t>(cube_index(products.pos(i), products.abs(i))),
                          i);
    }
  }
  std::sort(firsts.begin(), firsts.end());
  return firsts;
}

// Copies among many: two bits per cube of the lattice (seen, has copies) find them in one pass,
// and a second pass finds the first product of each cube that has copies.
std::vector<std::pair<std::uint32_t, std::size_t>> copies_by_lattice(product_list& products,
                                                                     std::size_t words) {
  std::vector<std::uint64_t> seen(words), copied(words);
  const auto bit = [](std::size_t k) { return std::uint64_t{1} << (k % 64); };
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (!products.has(i, product_list::redundant_flag)) continue;
    const std::size_t k = cube_index(products.pos(i), products.abs(i));
    if (seen[k / 64] & bit(k)) {
      copied[k / 64] |= bit(k);
      products.mark_copy(i);
    } else {
      seen[k / 64] |= bit(k);
    }
  }
  seen = {};
  constexpr std::size_t none = SIZE_MAX;
  std::vector<std::pair<std::uint32_t, std::size_t>> firsts;
  for (std::size_t w = 0; w < words; ++w) {
    for_each_bit(copied[w], w, [&](std::uint32_t k) { firsts.emplace_back(k, none); });
  }
  std::size_t left = firsts.size();
  for (std::size_t i = 0; i < products.size() && left > 0; ++i) {
    if (!products.has(i, product_list::redundant_flag)) continue;
    const std::size_t k = cube_index(products.pos(i), products.abs(i));
    if (!(copied[k / 64] & bit(k))) continue;
    std::size_t& first =
        std::lower_bound(firsts.begin(), firsts.end(), std::make_pair(std::uint32_t(k), none),
                         [](const auto& a, const auto& b) { return a.first < b.first; })
            ->second;
    if (first == none) {
      first = i;
      --left;
    }
  }
  return firsts;
}

// Copies: a product whose masks an earlier product has. Each of two copies covers every one the
// other covers, so only redundant products are looked at, by whichever way takes less memory:
// 8 bytes per redundant product to sort them, or 2 bits per cube (10.8 MB at 16 variables).
void find_copies(product_list& products, unsigned n) {
  std::size_t redundant = 0;
  for (std::size_t i = 0; i < products.size(); ++i) {
    redundant += products.has(i, product_list::redundant_flag) ? 1u : 0u;
  }
  if (redundant < 2) return;
  const std::size_t words = word_lattice::power_of_3(n) / 64 + 1;
  products.set_copy_firsts(redundant / 2 < words && products.size() <= UINT32_MAX
                               ? copies_by_sorting(products, redundant)
                               : copies_by_lattice(products, words));
}

void analyse_products(folder_report& report, unsigned n, const minterm_set& ones,
                      const minterm_set& zeros) {
  product_list& products = report.products;
  // A product is redundant when each of its ones is covered twice (by it and another).
  std::vector<std::uint64_t> lattice_once, lattice_twice;  // reused by the unions below
  const coverage_counts coverage =
      count_coverage(n, list_cubes(products), lattice_once, lattice_twice);
  minterm_set ones_covered_once(n);
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    ones_covered_once.word(w) = ones.word(w) & ~coverage.twice.word(w);
  }
  const auto kept =
      std::make_shared<const product_list::zero_tables>(n, zeros, std::move(lattice_twice));
  const product_list::zero_tables& zero_questions = *kept;
  products.set_zero_tables(kept);
  // The covered zeros; those that a report lists get their products here, found by a look-up
  // per product (the others only in walks over the products, when asked).
  minterm_set first_zeros(n);
  for (std::size_t w = 0; w < zeros.word_count(); ++w) {
    for_each_bit(zeros.word(w) & coverage.once.word(w), w, [&](std::uint32_t m) {
      if (report.covered_zeros.size() < covered_zero::products_kept) first_zeros.insert(m);
      report.covered_zeros.push_back({m, {}, 0});
    });
  }
  const cube_unions first_zero_unions(first_zeros);
  {  // this table goes before the copies are looked for
    const cube_unions once_unions(ones_covered_once, std::move(lattice_once));
    for (std::size_t i = 0; i < products.size(); ++i) {
      const std::uint16_t pos = products.pos(i), abs = products.abs(i);
      // Every question below is a union at the cube's lattice index or a neighbour's, against a
      // pattern over the low six variables.
      const std::size_t node = lattice_index(pos, abs);
      const std::uint64_t low = low_pattern(pos, abs, n);
      std::uint8_t flags = (once_unions.at(node) & low) != 0 ? 0 : product_list::redundant_flag;
      if ((zero_questions.zero_unions.at(node) & low) != 0) {
        if ((first_zero_unions.at(node) & low) != 0) {
          for_each_cube_word(pos, abs, n, [&](std::size_t w, std::uint64_t pattern) {
            for_each_bit(first_zeros.word(w) & pattern, w, [&](std::uint32_t m) {
              covered_zero& z = *std::lower_bound(
                  report.covered_zeros.begin(), report.covered_zeros.end(), m,
                  [](const covered_zero& c, std::uint32_t minterm) { return c.minterm < minterm; });
              if (z.products.size() < covered_zero::products_kept) z.products.push_back(i);
              ++z.product_count;
            });
            return true;
          });
        }
        products.set_flags(i, flags);
        continue;
      }
      flags |= product_list::implicant_flag;
      if (zero_questions.any_removable(pos, abs, node, low)) {
        products.set_flags(i, flags);
        continue;
      }
      flags |= product_list::prime_flag;

      // A prime is the only prime through one of its ones exactly when that one has a zero
      // neighbour across each of the prime's literals (its other neighbours lie in the prime).
      const bool essential =
          !for_each_cube_word(pos, abs, n, [&](std::size_t w, std::uint64_t pat) {
            std::uint64_t alone = ones.word(w) & pat;
            for (unsigned bit = 0; bit < n && alone; ++bit) {
              if (!((abs >> bit) & 1)) alone &= zero_across(zeros, w, bit);
            }
            return alone == 0;
          });
      if (essential) flags |= product_list::essential_flag;
      products.set_flags(i, flags);
    }
  }
  find_copies(products, n);
  report.removable = removable_together(products, n, ones);
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    for_each_bit(ones.word(w) & ~coverage.once.word(w), w,
                 [&](std::uint32_t m) { report.uncovered_ones.push_back(m); });
  }
}

// Whether the products, with the order of their variables reversed (the first variable as bit
// 0), cover every one and no zero; by the lattice, so bounded whatever the cover's size.
bool correct_when_reversed(const product_list& products, unsigned n, const minterm_set& ones,
                           const minterm_set& zeros) {
  const auto reversed = [n](std::uint16_t mask) {
    std::uint16_t out = 0;
    for (unsigned bit = 0; bit < n; ++bit) {
      if ((mask >> bit) & 1) out = static_cast<std::uint16_t>(out | 1u << (n - 1 - bit));
    }
    return out;
  };
  std::vector<cube> cubes;
  cubes.reserve(products.size());
  for (std::size_t i = 0; i < products.size(); ++i) {
    cubes.push_back({reversed(products.pos(i)), reversed(products.abs(i))});
  }
  const minterm_set covered = count_coverage(n, cubes).once;
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    if ((ones.word(w) & ~covered.word(w)) != 0 || (zeros.word(w) & covered.word(w)) != 0) {
      return false;
    }
  }
  return true;
}

void find_minimum_cover(folder_report& report, unsigned n, const std::vector<std::uint8_t>& one,
                        const std::vector<std::uint8_t>& dont_care,
                        const analysis_options& options) {
  boolean_function function{n, one, dont_care};
  const auto start = std::chrono::steady_clock::now();
  search_options search;
  search.budget = options.budget;
  minimum_report minimum;
  static_cast<minimum_result&>(minimum) =
      find_minimum(function, start + options.time_limit, options.progress, search);
  minimum.lower_bound = std::max(minimum.lower_bound, minimum.independent_ones.size());
  minimum.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.minimum = std::move(minimum);
}

// The minimum of every output together, as a PLA: what a multi-output cover is held against.
void find_pla_minimum(folder_report& report, const pla_file& function,
                      const analysis_options& options) {
  search_options search;
  search.budget = options.budget;
  report.minimum_not_searched =
      multi_output_not_searched(function.inputs, function.outputs, search);
  if (!report.minimum_not_searched.empty()) return;
  std::vector<boolean_function> outputs;
  for (std::size_t k = 0; k < function.outputs; ++k) outputs.push_back(pla_function(function, k));
  const auto start = std::chrono::steady_clock::now();
  multi_output_minimum found =
      find_multi_output_minimum(outputs, start + options.time_limit, options.progress, search);
  if (!found.not_searched.empty()) {
    report.minimum_not_searched = std::move(found.not_searched);
    return;
  }
  minimum_report minimum;
  static_cast<minimum_result&>(minimum) = std::move(found.result);
  minimum.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.minimum = std::move(minimum);
  report.minimum_drives = std::move(found.drives);
}

// One product of the cover, in order.
void add_product(folder_report& report, std::uint16_t pos, std::uint16_t abs, std::uint64_t line,
                 unsigned n) {
  report.products.add(pos, abs, line);
  report.literals += n - bit_count(abs);
}

// The function as the checker's table of 2^n entries would hold it had its minterms been listed
// in input.txt: ones at numbers the table does not reach are kept apart, don't-cares there
// dropped.
void take_decoded_function(folder_report& report, const boolean_function& f,
                           const std::string& name, std::vector<std::uint8_t>& one,
                           std::vector<std::uint8_t>& dont_care) {
  const auto n = static_cast<unsigned>(report.variables);
  if (f.variables != n) {
    report.function_variables = f.variables;
    report.warnings.push_back(name + ": " + std::to_string(f.variables) +
                              " inputs, but the cover has " + std::to_string(n) + " variables");
  }
  const std::uint32_t size = power2(n);
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    if (f.dont_care[m]) enter_minterm(one.data(), dont_care.data(), size, m, true);
    if (f.one[m] && enter_minterm(one.data(), dont_care.data(), size, m, false)) {
      report.ones_beyond_table.push_back(m);
    }
  }
}

}  // namespace

namespace {

// What the report says about the files it read and left, beside its findings.
std::vector<std::string> reading_notes(const submission& s) {
  std::vector<std::string> notes;
  if (s.output_pla_unread) {
    notes.push_back(path_in_folder(s.folder, "output.txt") + " is read as the cover; " +
                    path_in_folder(s.folder, "output.pla") + " beside it is ignored");
  }
  const bool pla_read = s.output_pla || s.input_pla || (s.shared && s.shared->pla_read);
  if (s.output && !pla_read) {
    notes.push_back("--output " + std::to_string(*s.output) +
                    " is ignored: it picks an output of a PLA file, and this folder's files "
                    "are text files with one output each");
  }
  return notes;
}

}  // namespace

folder_report analyse(const submission& s, const analysis_options& options) {
  decoded_parts decoded;
  try {
    decoded = decode_pla_parts(s);
  } catch (const pla_error& e) {
    folder_report report;
    report.folder = s.folder;
    report.folder_error = e.what();
    return report;
  }
  submission_files files;
  files.output_txt = s.output_txt;
  files.input_txt = s.input_txt;
  if (s.shared) {
    files.shared_function = true;
    files.input_name = s.shared->name;
    files.input_txt = s.shared->bytes;
  }
  folder_report report = analyse(s.folder, files, decoded, options);
  report.notes = reading_notes(s);
  return report;
}

folder_report analyse(std::string folder, const submission_files& files,
                      const analysis_options& options) {
  return analyse(std::move(folder), files, decoded_parts{}, options);
}

namespace {

// A PLA output's verdict as the table's kind, an undetermined output as unchecked.
verdict_kind kind_undetermined_as_unchecked(pla_verdict v) {
  switch (v) {
    case pla_verdict::success:
      return verdict_kind::success;
    case pla_verdict::uncovered_one:
      return verdict_kind::uncovered_one;
    case pla_verdict::covered_zero:
      return verdict_kind::covered_zero;
    case pla_verdict::undetermined:
      break;
  }
  return verdict_kind::too_many_variables;  // not checked to the end: no grade either way
}

// The verdict over every output checked: the first failing one's; an output the work budget left
// open makes the whole unchecked unless another fails.
verdict_kind combined_kind(const std::vector<pla_output_check>& outputs) {
  bool open = false;
  for (const pla_output_check& out : outputs) {
    if (out.verdict == pla_verdict::uncovered_one || out.verdict == pla_verdict::covered_zero) {
      return kind_undetermined_as_unchecked(out.verdict);
    }
    open = open || out.verdict == pla_verdict::undetermined;
  }
  return open ? verdict_kind::too_many_variables : verdict_kind::success;
}

// A function too wide for the tables: the cube algebra's answer is the whole report.
folder_report report_beyond_tables(std::string folder, const decoded_parts& decoded,
                                   pla_check check) {
  folder_report report;
  report.folder = std::move(folder);
  report.warnings = decoded.warnings;
  report.beyond_tables = true;
  report.variables = check.inputs;
  report.cover_file = decoded.cover_name;
  report.function_file = decoded.function_name;
  const pla_file& cover = *decoded.cover_pla;
  report.cover_rows = cover.rows.size();
  report.cover_state = cover.rows.empty() ? file_state::empty : file_state::given;
  for (std::size_t i = 0; i < cover.rows.size(); ++i) {
    report.literals += cube_literals(cover.cubes[i], cover.cubes);
  }
  report.outputs = std::move(check.outputs);
  report.pla_cover = std::move(check.whole);
  report.result.kind = combined_kind(report.outputs);
  return report;
}

folder_report analyse_as_read(std::string folder, const submission_files& files,
                              const decoded_parts& decoded, const analysis_options& options,
                              bool& cover_warned);
std::shared_ptr<const folder_report> read_as_intended(folder_report& as_read,
                                                      const submission_files& files,
                                                      const decoded_parts& decoded,
                                                      const analysis_options& options);

// The tables' analysis, and beside it output.txt read as a person would when its form earned
// warnings.
folder_report analyse_tables(std::string folder, const submission_files& files,
                             const decoded_parts& decoded, const analysis_options& options) {
  bool cover_warned = false;
  folder_report report = analyse_as_read(std::move(folder), files, decoded, options, cover_warned);
  if (options.intended && cover_warned) {
    report.intended = read_as_intended(report, files, decoded, options);
  }
  return report;
}

}  // namespace

folder_report analyse(std::string folder, const submission_files& files,
                      const decoded_parts& decoded, const analysis_options& options) {
  if (!decoded.function_pla || !decoded.cover_pla) {
    return analyse_tables(std::move(folder), files, decoded, options);
  }
  // Within the tables, files whose counts differ are read as before (a warning); beyond them the
  // cube algebra says why they cannot be compared.
  const pla_file &f = *decoded.function_pla, &c = *decoded.cover_pla;
  const bool counts_match =
      f.inputs == c.inputs && (f.outputs == c.outputs || f.outputs == 1 || c.outputs == 1);
  if (!counts_match && !too_many_variables(f.inputs) && !too_many_variables(c.inputs)) {
    return analyse_tables(std::move(folder), files, decoded, options);
  }
  pla_check check;
  try {
    check = check_pla_cover(*decoded.function_pla, *decoded.cover_pla, decoded.output);
  } catch (const pla_error& e) {
    folder_report report;
    report.folder = std::move(folder);
    report.folder_error = e.what();
    return report;
  }
  if (too_many_variables(check.inputs)) {
    return report_beyond_tables(std::move(folder), decoded, std::move(check));
  }
  // A multi-output cover is held against the multi-output minimum, not output 0's.
  analysis_options tables = options;
  tables.minimum = options.minimum && !check.whole;
  folder_report report = analyse_tables(std::move(folder), files, decoded, tables);
  report.outputs = std::move(check.outputs);
  report.pla_cover = std::move(check.whole);
  if (report.pla_cover) {
    report.function_pla = decoded.function_pla;
    report.cover_pla = decoded.cover_pla;
    if (options.minimum) find_pla_minimum(report, f, options);
  }
  // The tables hold one output; another output's failure fails the cover too.
  if (!report.result.is_error()) {
    const verdict_kind all = combined_kind(report.outputs);
    if (all != verdict_kind::success) report.result = verdict{all, std::nullopt};
  }
  return report;
}

namespace {

folder_report analyse_as_read(std::string folder, const submission_files& files,
                              const decoded_parts& decoded, const analysis_options& options,
                              bool& cover_warned) {
  folder_report report;
  report.folder = std::move(folder);
  report.warnings = decoded.warnings;
  const file_bytes output_txt = files.output_txt.value_or(file_bytes{});
  const file_bytes input_txt = files.input_txt.value_or(file_bytes{});
  const auto state_of = [](bool present, bool empty) {
    return !present ? file_state::missing : empty ? file_state::empty : file_state::given;
  };
  report.cover_state = decoded.cover ? state_of(true, decoded.cover->cubes.empty())
                                     : state_of(files.output_txt.has_value(), output_txt.empty());
  report.function_file = decoded.function ? decoded.function_name : files.input_name;
  report.function_state =
      decoded.function
          ? file_state::given
          : state_of(files.shared_function || files.input_txt.has_value(), input_txt.empty());

  if (decoded.cover) {
    report.cover_file = decoded.cover_name;
    report.variables = decoded.cover->variables;
    const auto n = decoded.cover->variables;
    report.products.set_variables(n);
    for (std::size_t i = 0; i < decoded.cover->cubes.size(); ++i) {
      const cube& c = decoded.cover->cubes[i];
      add_product(report, c.pos, c.abs, decoded.cover->lines[i], n);
    }
  } else {
    report.variables = num_of_var(output_txt.reader());
    const std::size_t warnings_before = report.warnings.size();
    warn_about_implicant_file(files.output_txt.has_value(), output_txt, report.variables,
                              report.warnings);
    cover_warned = report.warnings.size() > warnings_before && !output_txt.empty();
    if (too_many_variables(report.variables)) {
      report.result = check_cover(report.variables, {}, {});
      if (!decoded.function) {
        warn_about_function_file(files.input_name, !files.shared_function && !files.input_txt,
                                 input_txt, report.warnings);
      }
      return report;
    }
    const auto n = static_cast<unsigned>(report.variables);
    report.products.set_variables(n);
    // The products, decoded as the checker decodes them: one per 3n + 1 characters.
    report.products.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(output_txt.size() / (3 * n + 1) + 1, SIZE_MAX / 8)));
    std::uint64_t line_feeds_before = 0;
    read_implicant_file(output_txt.reader(), n, [&](const implicant_record& record) {
      add_product(report, record.pos, record.abs, 1 + line_feeds_before, n);
      line_feeds_before +=
          static_cast<std::uint64_t>(std::count(record.text.begin(), record.text.end(), '\n'));
    });
  }
  const auto n = static_cast<unsigned>(report.variables);
  const std::uint32_t size = power2(n);

  std::vector<std::uint8_t> one(size), dont_care(size);
  if (decoded.function) {
    take_decoded_function(report, *decoded.function, decoded.function_name, one, dont_care);
  } else {
    // The function, decoded as the checker decodes it.
    warn_about_function_file(files.input_name, !files.shared_function && !files.input_txt,
                             input_txt, report.warnings);
    minterm_line_warnings line_warnings(files.input_name, size, report.warnings);
    std::vector<bool> listed_beyond;  // each number once, however often it is listed
    read_function_file<true>(input_txt.reader(), [&](const minterm_line& line) {
      line_warnings.add(line);
      report.largest_listed = std::max<std::uint32_t>(report.largest_listed, line.number);
      if (enter_minterm(one.data(), dont_care.data(), size, line.number, line.dont_care)) {
        if (listed_beyond.empty()) listed_beyond.resize(std::size_t{1} << 16);
        if (!listed_beyond[line.number]) report.ones_beyond_table.push_back(line.number);
        listed_beyond[line.number] = true;
      }
    });
  }
  const bool one_beyond_table = !report.ones_beyond_table.empty();
  std::sort(report.ones_beyond_table.begin(), report.ones_beyond_table.end());
  report.ones_beyond_table.erase(
      std::unique(report.ones_beyond_table.begin(), report.ones_beyond_table.end()),
      report.ones_beyond_table.end());

  // The checker's own marking and verdict.
  std::vector<std::uint8_t> covered(size);
  report.result = check_cover(
      n, {report.products.pos_data(), report.products.abs_data(), report.products.size()},
      {one.data(), dont_care.data(), covered.data(), one_beyond_table});

  // The lists are sized first: grown by doubling, a full table's list would touch twice its
  // memory.
  minterm_set ones(n), zeros(n);
  std::size_t one_count = 0, dont_care_count = 0;
  for (std::uint32_t m = 0; m < size; ++m) {
    one_count += one[m];
    dont_care_count += !one[m] && dont_care[m];
  }
  report.ones.reserve(one_count);
  report.dont_cares.reserve(dont_care_count);
  for (std::uint32_t m = 0; m < size; ++m) {
    if (one[m]) {
      report.ones.push_back(m);
      ones.insert(m);
    } else if (dont_care[m]) {
      report.dont_cares.push_back(m);
    } else {
      zeros.insert(m);
      ++report.zeros;
    }
  }
  analyse_products(report, n, ones, zeros);
  report.correct_reversed = report.result.is_error() && n >= 2 && !report.products.empty() &&
                            report.ones_beyond_table.empty() &&
                            correct_when_reversed(report.products, n, ones, zeros);

  // Without a cover there may be no number of variables: nothing to search a minimum of, but
  // an existing empty cover that the checker accepts lists no one, and no product is the
  // minimum of any number of variables.
  if (options.minimum && report.ones_beyond_table.empty() && variables_known(report)) {
    find_minimum_cover(report, n, one, dont_care, options);
  } else if (options.minimum && report.cover_state == file_state::empty && report.ones.empty() &&
             !report.result.is_error()) {
    minimum_report none;
    none.proven = true;
    report.minimum = std::move(none);
  }
  return report;
}

// output.txt read as a person would, analysed against the same function. With the same variable
// count the function reads the same, so the minimum found for the verdict's reading is kept.
// What the report says of the reading itself (its tabs, too many variables) goes into `as_read`.
std::shared_ptr<const folder_report> read_as_intended(folder_report& as_read,
                                                      const submission_files& files,
                                                      const decoded_parts& decoded,
                                                      const analysis_options& options) {
  // The function's own variable count, or the fewest that hold every minterm it lists.
  std::uint32_t largest = 0;
  for (const auto* listed : {&as_read.ones, &as_read.dont_cares, &as_read.ones_beyond_table}) {
    if (!listed->empty()) largest = std::max(largest, listed->back());
  }
  std::size_t function_variables = 0;
  while (function_variables < 16 && (largest >> function_variables) != 0) ++function_variables;
  if (decoded.function) function_variables = decoded.function->variables;
  const intended_reading reading =
      read_intended_cover(files.output_txt->reader(), function_variables);
  as_read.intended_tabs = reading.tabs && reading.text;
  if (reading.variables > max_variables) as_read.intended_variables = reading.variables;
  const std::optional<std::string>& text = reading.text;
  if (!text) return nullptr;
  submission_files intended_files = files;
  intended_files.output_txt = file_bytes(*text);
  analysis_options intended_options = options;
  const bool same_function = num_of_var_in_start(*text) == as_read.variables;
  intended_options.minimum = options.minimum && !same_function;
  intended_options.progress = nullptr;
  bool warned = false;
  auto intended = std::make_shared<folder_report>(
      analyse_as_read(as_read.folder, intended_files, decoded, intended_options, warned));
  if (same_function) intended->minimum = as_read.minimum;
  return intended;
}

}  // namespace
