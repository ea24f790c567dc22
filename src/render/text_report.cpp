#include "text_report.h"

#include <algorithm>
#include <string_view>

#include "karnaugh_map.h"
#include "product_text.h"

namespace {

// More failures or products of one kind than this are cut short with "and N more".
constexpr std::size_t shown_per_kind = 20;

std::string plural(std::uint64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string number_list(const std::vector<std::uint32_t>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size() && i < shown_per_kind; ++i) {
    out += (i ? " " : "") + std::to_string(numbers[i]);
  }
  if (numbers.size() > shown_per_kind) {
    out += " and " + std::to_string(numbers.size() - shown_per_kind) + " more";
  }
  return out;
}

std::string minterm_with_literals(std::uint32_t m, unsigned n) {
  const auto mask = static_cast<std::uint16_t>(m);
  std::string literals;
  for (unsigned bit = n; bit-- > 0;) literals += literal_text(bit, (m >> bit) & 1, n);
  return std::to_string(mask) + " " + (n == 0 ? "1" : literals);
}

std::string product_name(const product_report& p, unsigned n, const std::string& file) {
  return "product " + std::to_string(p.index) + " (" + file + " line " + std::to_string(p.line) +
         ", " + product_text(p.pos, p.abs, n) + ")";
}

// The same from the list, without putting the product's whole record together.
std::string product_name(const product_list& products, std::size_t i, unsigned n,
                         const std::string& file) {
  return "product " + std::to_string(i) + " (" + file + " line " +
         std::to_string(products.line(i)) + ", " +
         product_text(products.pos(i), products.abs(i), n) + ")";
}

const char* meaning(verdict_kind kind) {
  switch (kind) {
    case verdict_kind::success:
      return "the cover is correct: every one is covered and no zero is";
    case verdict_kind::covered_zero:
      return "error: a product covers a zero";
    case verdict_kind::uncovered_one:
      return "error: a one is not covered";
    case verdict_kind::too_many_variables:
      return "error: more than 16 variables, nothing was checked";
  }
  return "";
}

void add_line(std::string& out, const std::string& line) { out += line + "\n"; }

// Adds up to shown_per_kind lines made by `line_of`, then "and N more".
template <class Items, class LineOf>
void add_capped(std::string& out, const Items& items, LineOf line_of) {
  std::size_t shown = 0;
  for (const auto& item : items) {
    if (shown++ == shown_per_kind) {
      add_line(out, "    and " + std::to_string(items.size() - shown_per_kind) + " more");
      break;
    }
    add_line(out, "    " + line_of(item));
  }
}

// Under `heading`, the first shown_per_kind products that `keep(index)` picks, each put together
// only then and shown by `line_of(product)`, then "and N more". The flags are looked at in the
// list itself: a full file has tens of thousands of products, and a list of twenty is printed.
template <class Keep, class LineOf>
void add_products_where(std::string& out, const folder_report& report, const char* heading,
                        Keep keep, LineOf line_of) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < report.products.size(); ++i) {
    if (!keep(i)) continue;
    if (count == 0) add_line(out, heading);
    if (count < shown_per_kind) add_line(out, "    " + line_of(report.products[i]));
    ++count;
  }
  if (count > shown_per_kind) {
    add_line(out, "    and " + std::to_string(count - shown_per_kind) + " more");
  }
}

void add_not_implicants(std::string& out, const folder_report& report) {
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  add_products_where(
      out, report, "  products that cover zeros (not implicants):",
      [&](std::size_t i) { return !products.has(i, product_list::implicant_flag); },
      [&](const product_report& p) {
        return product_name(p, n, report.cover_file) + ": zeros " + number_list(p.covered_zeros);
      });
}

void add_not_prime(std::string& out, const folder_report& report) {
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  add_products_where(
      out, report, "  implicants that are not prime:",
      [&](std::size_t i) {
        return products.has(i, product_list::implicant_flag) &&
               !products.has(i, product_list::prime_flag);
      },
      [&](const product_report& p) {
        std::string removable;
        for (const std::string& literal : literal_texts(p.removable, p.pos, n)) {
          removable += " " + literal;
        }
        return product_name(p, n, report.cover_file) + ": removable" + removable +
               "; expands to the prime " + product_text(p.expands_to->pos, p.expands_to->abs, n);
      });
}

void add_redundant(std::string& out, const folder_report& report) {
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  add_products_where(
      out, report, "  redundant products (every one they cover is covered by another):",
      [&](std::size_t i) { return products.has(i, product_list::redundant_flag); },
      [&](const product_report& p) { return product_name(p, n, report.cover_file); });
  add_products_where(
      out, report,
      "  duplicates:", [&](std::size_t i) { return products.has(i, product_list::duplicate_flag); },
      [&](const product_report& p) {
        return product_name(p, n, report.cover_file) + " repeats product " +
               std::to_string(*p.duplicate_of);
      });
}

std::string cover_text(const std::vector<std::string>& products) {
  if (products.empty()) return "0 (no products)";
  std::string out;
  for (std::size_t i = 0; i < products.size(); ++i) out += (i ? " + " : "") + products[i];
  return out;
}

std::string minimum_cell(const folder_report& report) {
  if (!report.minimum) return "-";
  const minimum_report& m = *report.minimum;
  if (m.proven) return std::to_string(m.products) + "/" + std::to_string(m.literals);
  return ">=" + std::to_string(m.lower_bound) + ", " + std::to_string(m.products) + "/" +
         std::to_string(m.literals) + "?";
}

void add_cost(std::string& out, const folder_report& report) {
  if (!report.minimum) return;
  const minimum_report& m = *report.minimum;
  std::string line = "  cost: this cover " + plural(report.products.size(), "product", "products") +
                     ", " + plural(report.literals, "literal", "literals") + "; ";
  if (m.proven) {
    line += "minimum " + plural(m.products, "product", "products") + ", " +
            plural(m.literals, "literal", "literals") + ", proven";
  } else if (m.lower_bound == m.products) {
    // The product count is settled; only the fewest literals among such covers is open.
    line += "minimum " + plural(m.products, "product", "products") + ", proven; best found " +
            plural(m.literals, "literal", "literals") +
            " (fewer not ruled out: search cut by the time limit)";
  } else {
    line += "minimum at least " + std::to_string(m.lower_bound) + ", best found " +
            plural(m.products, "product", "products") + " (" +
            plural(m.literals, "literal", "literals") + "), search cut by the time limit";
  }
  add_line(out, line);
  add_line(out, std::string("  ") + (m.proven ? "a minimum cover: " : "best cover found: ") +
                    cover_text(m.cover));
  if (!m.independent_ones.empty()) {
    add_line(out, "  no two of the ones " + number_list(m.independent_ones) +
                      " share a prime implicant, so every cover needs at least " +
                      plural(m.independent_ones.size(), "product", "products"));
  }
}

void add_map(std::string& out, const folder_report& report, bool colour) {
  const auto n = static_cast<unsigned>(report.variables);
  if (n > 6 || report.result.kind == verdict_kind::too_many_variables) return;
  std::vector<cell_kind> cells(std::size_t{1} << n, cell_kind::zero);
  for (const std::uint32_t m : report.ones) cells[m] = cell_kind::one;
  for (const std::uint32_t m : report.dont_cares) cells[m] = cell_kind::dont_care;
  for (const covered_zero& z : report.covered_zeros) cells[z.minterm] = cell_kind::covered_zero;
  for (const std::uint32_t m : report.uncovered_ones) cells[m] = cell_kind::uncovered_one;
  add_line(out,
           "  Karnaugh map (1 one, 0 zero, x don't-care, ! fails: 0! a covered zero, "
           "1! an uncovered one):");
  for (const std::string& line : karnaugh_map(n, cells, colour)) add_line(out, "    " + line);
}

void add_verdict(std::string& out, const folder_report& report, bool colour) {
  const std::string verdict_line(verdict_text(report.result.kind));
  const bool ok = report.result.kind == verdict_kind::success;
  const std::string coloured =
      colour ? (ok ? "\x1b[1;32m" : "\x1b[1;31m") + verdict_line + "\x1b[0m" : verdict_line;
  add_line(out, "  verdict: " + coloured + " (" + meaning(report.result.kind) + ")");
}

void add_failing_minterms(std::string& out, const folder_report& report) {
  const auto n = report.variables;
  const auto variables = static_cast<unsigned>(std::min<std::uint64_t>(n, 16));
  if (!report.covered_zeros.empty()) {
    add_line(out, "  covered zeros:");
    add_capped(out, report.covered_zeros, [&](const covered_zero& z) {
      std::string by;
      for (std::size_t k = 0; k < z.products.size() && k < shown_per_kind; ++k) {
        by += (by.empty() ? "" : ", ") +
              product_name(report.products, z.products[k], variables, report.cover_file);
      }
      if (z.product_count > shown_per_kind) {
        by += " and " + std::to_string(z.product_count - shown_per_kind) + " more";
      }
      return minterm_with_literals(z.minterm, variables) + ": covered by " + by;
    });
  }
  if (!report.uncovered_ones.empty()) {
    add_line(out, "  uncovered ones:");
    add_capped(out, report.uncovered_ones, [&](std::uint32_t m) {
      return minterm_with_literals(m, variables) + ": no product covers it";
    });
  }
  if (!report.ones_beyond_table.empty()) {
    add_line(out,
             "  ones beyond the table of " + std::to_string(std::uint64_t{1} << n) +
                 " minterms (no product can cover them): " + number_list(report.ones_beyond_table));
  }
}

// The report's lines without their first two blanks, for outputs that show one part alone.
std::string unindented(const std::string& lines) {
  std::string out;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size() - 1;
    const std::size_t skip = lines.compare(start, 2, "  ") == 0 ? 2 : 0;
    out.append(lines, start + skip, end + 1 - start - skip);
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string text_report(const folder_report& report, bool colour) {
  std::string out;
  add_line(out, "== " + report.folder);
  if (report.folder_error) {
    add_line(out, "  error: " + *report.folder_error);
    return out;
  }
  const auto n = report.variables;
  if (report.result.kind == verdict_kind::too_many_variables) {
    add_line(out, "  function: " + std::to_string(n) + " variables (at most 16 can be checked)");
  } else {
    add_line(out, "  function: " + plural(n, "variable", "variables") + "; " +
                      plural(report.ones.size(), "one", "ones") + ", " +
                      plural(report.dont_cares.size(), "don't-care", "don't-cares") + ", " +
                      plural(report.zeros, "zero", "zeros"));
    if (!report.ones.empty()) add_line(out, "    ones: " + number_list(report.ones));
    if (!report.dont_cares.empty()) {
      add_line(out, "    don't-cares: " + number_list(report.dont_cares));
    }
  }
  add_line(out, "  cover: " + plural(report.products.size(), "product", "products") + ", " +
                    plural(report.literals, "literal", "literals"));
  add_verdict(out, report, colour);
  add_failing_minterms(out, report);
  add_not_implicants(out, report);
  add_not_prime(out, report);
  add_redundant(out, report);
  add_cost(out, report);
  add_map(out, report, colour);
  if (!report.warnings.empty()) {
    add_line(out, "  warnings:");
    for (const std::string& warning : report.warnings) add_line(out, "    " + warning);
  }
  return out;
}

std::string verdict_part(const folder_report& report) {
  std::string out;
  add_verdict(out, report, false);
  add_failing_minterms(out, report);
  add_not_implicants(out, report);
  return unindented(out);
}

std::string failing_minterms_part(const folder_report& report) {
  std::string out;
  add_failing_minterms(out, report);
  return unindented(out);
}

std::string prime_part(const folder_report& report) {
  std::string out;
  add_not_implicants(out, report);
  add_not_prime(out, report);
  return unindented(out);
}

std::string redundancy_part(const folder_report& report) {
  std::string out;
  add_redundant(out, report);
  return unindented(out);
}

std::string cost_part(const folder_report& report) {
  std::string out;
  add_cost(out, report);
  return unindented(out);
}

summary_row summary_of(const folder_report& r) {
  if (r.folder_error) return {r.folder, "unreadable", "-", "-", "-", "-", "-"};
  const auto count = [&](auto keep) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < r.products.size(); ++i) kept += keep(i) ? 1u : 0u;
    return std::to_string(kept);
  };
  const product_list& products = r.products;
  const char* names[] = {"success", "covered zero", "uncovered one", "too many variables"};
  return {r.folder,
          names[static_cast<int>(r.result.kind)],
          std::to_string(r.products.size()),
          std::to_string(r.literals),
          minimum_cell(r),
          count([&](std::size_t i) {
            return products.has(i, product_list::implicant_flag) &&
                   !products.has(i, product_list::prime_flag);
          }),
          count([&](std::size_t i) { return products.has(i, product_list::redundant_flag); })};
}

std::string summary_table(const std::vector<summary_row>& folders) {
  std::vector<summary_row> rows = {
      {"folder", "verdict", "products", "literals", "minimum", "not prime", "redundant"}};
  rows.insert(rows.end(), folders.begin(), folders.end());
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out = "== summary (minimum: products/literals; ? not proven)\n";
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c] + std::string(widths[c] - row[c].size() + 2, ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    add_line(out, line);
  }
  return out;
}
