#include "analysis.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cover_marking.h"
#include "cube_words.h"
#include "format_warnings.h"
#include "function_file.h"
#include "implicant_file.h"
#include "measurement.h"
#include "product_text.h"
#include "text_reader.h"

namespace {

unsigned count_bits(std::uint32_t bits) {
  unsigned count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

// Both masks as one key, for finding copies.
std::uint32_t key_of(std::uint16_t pos, std::uint16_t abs) {
  return std::uint32_t{pos} | std::uint32_t{abs} << 16;
}

template <class Visit>
void for_each_bit(std::uint64_t bits, std::size_t word_index, Visit&& visit) {
  for (unsigned at = 0; bits != 0; ++at, bits >>= 1) {
    if (bits & 1) visit(static_cast<std::uint32_t>(word_index * 64 + at));
  }
}

// The zero neighbours of minterms across one variable: bit m of the result is set when
// m ^ (1 << k) is a zero, for the minterms of word w.
std::uint64_t zero_across(const minterm_set& zeros, std::size_t w, unsigned k) {
  if (k >= 6) return zeros.word(w ^ (std::size_t{1} << (k - 6)));
  static constexpr std::uint64_t low_half[6] = {0x5555555555555555u, 0x3333333333333333u,
                                                0x0F0F0F0F0F0F0F0Fu, 0x00FF00FF00FF00FFu,
                                                0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};
  const unsigned shift = 1u << k;
  const std::uint64_t z = zeros.word(w);
  return ((z >> shift) & low_half[k]) | ((z << shift) & ~low_half[k]);
}

void analyse_products(folder_report& report, unsigned n, const minterm_set& ones,
                      const minterm_set& zeros) {
  const cube_unions zero_unions(zeros);
  const auto covers_no_zero = [&](std::uint16_t pos, std::uint16_t abs) {
    return !zero_unions.meets(pos, abs, n);
  };
  // A product is redundant when each of its ones is covered twice (by it and another).
  const coverage_counts coverage = count_coverage(n, report.products);
  minterm_set ones_covered_once(n);
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    ones_covered_once.word(w) = ones.word(w) & ~coverage.twice.word(w);
  }
  const cube_unions once_unions(ones_covered_once);

  // Copies: sorted by masks (and index within equal masks), the first of each run is the one
  // every later copy repeats.
  std::vector<std::pair<std::uint32_t, std::size_t>> by_masks;
  by_masks.reserve(report.products.size());
  for (const product_report& p : report.products)
    by_masks.emplace_back(key_of(p.pos, p.abs), p.index);
  std::sort(by_masks.begin(), by_masks.end());
  for (std::size_t i = 1; i < by_masks.size(); ++i) {
    if (by_masks[i].first == by_masks[i - 1].first) {
      const product_report& earlier = report.products[by_masks[i - 1].second];
      report.products[by_masks[i].second].duplicate_of =
          earlier.duplicate_of.value_or(earlier.index);
    }
  }

  std::vector<std::pair<std::uint32_t, std::size_t>> zero_coverers;  // (zero, product)
  for (product_report& p : report.products) {
    p.implicant = covers_no_zero(p.pos, p.abs);
    p.redundant = !once_unions.meets(p.pos, p.abs, n);
    if (!p.implicant) {
      for_each_cube_word(p.pos, p.abs, n, [&](std::size_t w, std::uint64_t pattern) {
        for_each_bit(zeros.word(w) & pattern, w, [&](std::uint32_t m) {
          p.covered_zeros.push_back(m);
          zero_coverers.emplace_back(m, p.index);
        });
        return true;
      });
      std::sort(p.covered_zeros.begin(), p.covered_zeros.end());
    }
    if (!p.implicant) continue;

    // Removing a literal adds the cube's mirror image across that variable.
    for (unsigned k = 0; k < n; ++k) {
      const unsigned bit = n - 1 - k;
      const std::uint16_t b = static_cast<std::uint16_t>(1u << bit);
      if (p.abs & b) continue;
      if (covers_no_zero(static_cast<std::uint16_t>(p.pos ^ b), p.abs)) {
        p.removable = static_cast<std::uint16_t>(p.removable | b);
      }
    }
    p.prime = p.removable == 0;
    if (!p.prime) {
      std::uint16_t pos = p.pos, abs = p.abs;
      for (unsigned bit = n; bit-- > 0;) {
        const std::uint16_t b = static_cast<std::uint16_t>(1u << bit);
        if (!(abs & b) && covers_no_zero(static_cast<std::uint16_t>(pos & ~b),
                                         static_cast<std::uint16_t>(abs | b))) {
          pos = static_cast<std::uint16_t>(pos & ~b);
          abs = static_cast<std::uint16_t>(abs | b);
        }
      }
      p.expands_to = cube{pos, abs};
    }

    // A prime is the only prime through one of its ones exactly when that one has a zero
    // neighbour across each of the prime's literals (its other neighbours lie in the prime).
    if (p.prime) {
      p.essential = !for_each_cube_word(p.pos, p.abs, n, [&](std::size_t w, std::uint64_t pat) {
        std::uint64_t alone = ones.word(w) & pat;
        for (unsigned bit = 0; bit < n && alone; ++bit) {
          if (!((p.abs >> bit) & 1)) alone &= zero_across(zeros, w, bit);
        }
        return alone == 0;
      });
    }
  }

  std::sort(zero_coverers.begin(), zero_coverers.end());
  for (const auto& [m, product] : zero_coverers) {
    if (report.covered_zeros.empty() || report.covered_zeros.back().minterm != m) {
      report.covered_zeros.push_back({m, {}});
    }
    report.covered_zeros.back().products.push_back(product);
  }
  for (std::size_t w = 0; w < ones.word_count(); ++w) {
    for_each_bit(ones.word(w) & ~coverage.once.word(w), w,
                 [&](std::uint32_t m) { report.uncovered_ones.push_back(m); });
  }
}

void find_minimum_cover(folder_report& report, unsigned n, const std::vector<std::uint8_t>& one,
                        const std::vector<std::uint8_t>& dont_care,
                        const analysis_options& options) {
  boolean_function function{n, one, dont_care};
  const auto start = std::chrono::steady_clock::now();
  const minimum_result found = find_minimum(function, start + options.time_limit, options.progress);
  minimum_report minimum;
  minimum.products = found.products;
  minimum.literals = found.literals;
  minimum.proven = found.proven;
  minimum.lower_bound = std::max(found.lower_bound, found.independent_ones.size());
  for (const cube& c : found.cover) minimum.cover.push_back(product_text(c.pos, c.abs, n));
  minimum.cover_cubes = found.cover;
  minimum.independent_ones.assign(found.independent_ones.begin(), found.independent_ones.end());
  minimum.primes = found.primes;
  minimum.essential_primes = found.essential_primes;
  minimum.timed_out = found.timed_out;
  minimum.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.minimum = std::move(minimum);
}

// One product of the cover, in order.
void add_product(folder_report& report, std::uint16_t pos, std::uint16_t abs, std::uint64_t line,
                 unsigned n) {
  product_report& p = report.products.emplace_back();
  p.index = report.products.size() - 1;
  p.pos = pos;
  p.abs = abs;
  p.line = line;
  p.literals = n - count_bits(p.abs);
  report.literals += p.literals;
}

// The function as the checker's table of 2^n entries would hold it had its minterms been listed
// in input.txt: ones at numbers the table does not reach are kept apart, don't-cares there
// dropped.
void take_decoded_function(folder_report& report, const boolean_function& f,
                           const std::string& name, std::vector<std::uint8_t>& one,
                           std::vector<std::uint8_t>& dont_care) {
  const auto n = static_cast<unsigned>(report.variables);
  if (f.variables != n) {
    report.warnings.push_back(name + ": " + std::to_string(f.variables) +
                              " inputs, but the cover has " + std::to_string(n) + " variables");
  }
  const std::uint32_t size = power2(n);
  for (std::uint32_t m = 0; m < f.one.size(); ++m) {
    if (m < size) {
      one[m] = f.one[m];
      dont_care[m] = f.dont_care[m];
    } else if (f.one[m]) {
      report.ones_beyond_table.push_back(m);
    }
  }
}

}  // namespace

folder_report analyse(std::string folder, const submission_files& files,
                      const analysis_options& options) {
  return analyse(std::move(folder), files, decoded_parts{}, options);
}

folder_report analyse(std::string folder, const submission_files& files,
                      const decoded_parts& decoded, const analysis_options& options) {
  folder_report report;
  report.folder = std::move(folder);
  const std::string_view output_txt = files.output_txt ? *files.output_txt : std::string_view();
  const std::string_view input_txt = files.input_txt ? *files.input_txt : std::string_view();

  if (decoded.cover) {
    report.cover_file = decoded.cover_name;
    report.variables = decoded.cover->variables;
    const auto n = decoded.cover->variables;
    for (std::size_t i = 0; i < decoded.cover->cubes.size(); ++i) {
      const cube& c = decoded.cover->cubes[i];
      add_product(report, c.pos, c.abs, decoded.cover->lines[i], n);
    }
  } else {
    report.variables = num_of_var(text_reader(output_txt));
    warn_about_implicant_file(files.output_txt.has_value(), output_txt, report.variables,
                              report.warnings);
    if (report.variables > max_variables) {
      report.result = {verdict_kind::too_many_variables, std::nullopt};
      if (!decoded.function) {
        warn_about_function_file(files.input_name, !files.shared_function && !files.input_txt,
                                 input_txt, report.warnings);
      }
      return report;
    }
    const auto n = static_cast<unsigned>(report.variables);
    // The products, decoded as the checker decodes them: one per 3n + 1 characters.
    report.products.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(output_txt.size() / (3 * n + 1) + 1, SIZE_MAX / 4)));
    std::uint64_t line_feeds_before = 0;
    read_implicant_file(text_reader(output_txt), n, [&](const implicant_record& record) {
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
    read_function_file<true>(text_reader(input_txt), [&](const minterm_line& line) {
      line_warnings.add(line);
      if (line.number < size) {
        (line.dont_care ? dont_care : one)[line.number] = 1;
      } else if (!line.dont_care) {
        report.ones_beyond_table.push_back(line.number);
      }
    });
  }
  const bool one_beyond_table = !report.ones_beyond_table.empty();
  std::sort(report.ones_beyond_table.begin(), report.ones_beyond_table.end());
  report.ones_beyond_table.erase(
      std::unique(report.ones_beyond_table.begin(), report.ones_beyond_table.end()),
      report.ones_beyond_table.end());

  // The checker's own marking and verdict.
  std::vector<std::uint16_t> pos, abs;
  for (const product_report& p : report.products) {
    pos.push_back(p.pos);
    abs.push_back(p.abs);
  }
  std::vector<std::uint8_t> covered(size);
  mark_covered(pos.data(), abs.data(), pos.size(), n, covered.data());
  report.result =
      decide_verdict(one.data(), dont_care.data(), covered.data(), size, one_beyond_table);

  minterm_set ones(n), zeros(n);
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

  if (options.minimum && report.ones_beyond_table.empty()) {
    find_minimum_cover(report, n, one, dont_care, options);
  }
  return report;
}
