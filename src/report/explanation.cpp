#include "explanation.h"

#include <algorithm>

#include "cover_check.h"
#include "pla_row_lines.h"
#include "pla_text.h"
#include "product_text.h"
#include "standing.h"

namespace {

template <class Numbers>
std::string number_list(const Numbers& numbers) {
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

std::string product_name(const product_list& products, std::size_t i, unsigned n,
                         const std::string& file) {
  return "product " + std::to_string(i) + " (" + file + " line " +
         std::to_string(products.line(i)) + ", " +
         product_words(products.pos(i), products.abs(i), n) + ")";
}

void add_statement(explanation_lines& out, std::string text) {
  out.push_back({std::move(text), false});
}
void add_item(explanation_lines& out, std::string text) { out.push_back({std::move(text), true}); }
void add_more(explanation_lines& out, std::size_t count) {
  if (count > shown_per_kind) {
    add_item(out, "and " + std::to_string(count - shown_per_kind) + " more");
  }
}

// Up to shown_per_kind items made by `item_of`, then "and N more".
template <class Items, class ItemOf>
void add_capped(explanation_lines& out, const Items& items, ItemOf item_of) {
  for (std::size_t i = 0; i < items.size() && i < shown_per_kind; ++i) {
    add_item(out, item_of(items[i]));
  }
  add_more(out, items.size());
}

// Under `heading`, the first shown_per_kind products that `keep(index)` picks, each put together
// only then and shown by `item_of(product)`, then "and N more". The flags are looked at in the
// list itself: a full file has tens of thousands of products, and a list of twenty is shown.
template <class Keep, class ItemOf>
void add_products_where(explanation_lines& out, const folder_report& report, const char* heading,
                        Keep keep, ItemOf item_of) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < report.products.size(); ++i) {
    if (!keep(i)) continue;
    if (count == 0) add_statement(out, heading);
    if (count < shown_per_kind) add_item(out, item_of(report.products[i]));
    ++count;
  }
  add_more(out, count);
}

}  // namespace

explanation_lines not_implicant_lines(const folder_report& report) {
  explanation_lines out;
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  add_products_where(
      out, report, "products that cover zeros (not implicants):",
      [&](std::size_t i) { return !products.has(i, product_list::implicant_flag); },
      [&](const product_report& p) {
        return product_name(products, p.index, n, report.cover_file) + ": zeros " +
               number_list(p.covered_zeros);
      });
  return out;
}

namespace {

// The first shown_per_kind products, then "and N more": a minimum of 16 variables may have
// thousands.
std::string cover_text(const std::vector<cube>& cover, unsigned n) {
  if (cover.empty()) return "0 (no products)";
  std::string out;
  for (std::size_t i = 0; i < cover.size() && i < shown_per_kind; ++i) {
    out += (i ? " + " : "") + product_text(cover[i].pos, cover[i].abs, n);
  }
  if (cover.size() > shown_per_kind) {
    out += " and " + grouped(cover.size() - shown_per_kind) + " more";
  }
  return out;
}

// A multi-output minimum's rows as a PLA writes them: the input part, a blank, the outputs.
std::string rows_text(const std::vector<cube>& cover, const std::vector<std::string>& drives,
                      unsigned n) {
  std::string out;
  for (std::size_t i = 0; i < cover.size() && i < shown_per_kind && i < drives.size(); ++i) {
    out += (i ? ", " : "") + pla_row_text(cover[i], drives[i], n);
  }
  if (cover.size() > shown_per_kind) {
    out += " and " + grouped(cover.size() - shown_per_kind) + " more";
  }
  return out;
}

}  // namespace

std::string plain_text(const explanation_lines& lines, const std::string& indent) {
  std::string out;
  for (const explanation_line& line : lines) {
    out += indent + (line.item ? "  " : "") + line.text + "\n";
  }
  return out;
}

explanation_lines joined(explanation_lines first, const explanation_lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

explanation_lines function_lines(const folder_report& report) {
  explanation_lines out;
  const auto n = report.variables;
  if (report.beyond_tables) {
    add_statement(out, "function: " + counted(n, "input", "inputs") +
                           ", more than the 16 of the tables: checked by cube algebra, without "
                           "the lists of minterms, the Karnaugh map and the minimum search");
    add_statement(out, "cover: " + counted(report.cover_rows, "row", "rows") + ", " +
                           counted(report.literals, "literal", "literals"));
    return out;
  }
  if (!variables_known(report)) {
    add_statement(out,
                  "function: the number of variables is unknown: the cover's lines give it, "
                  "and " +
                      cover_absence(report));
    add_statement(out, report.cover_state == file_state::missing
                           ? "cover: none"
                           : "cover: no product (" + cover_absence(report) + ")");
    return out;
  }
  if (report.result.kind == verdict_kind::too_many_variables) {
    add_statement(out, "function: " + std::to_string(n) +
                           " variables, more than the 16 the checker handles: not read");
  } else {
    // The cause of every number beyond the table, said once and first.
    const bool too_few = too_few_variables(report);
    if (too_few) {
      add_statement(
          out, (report.cover_file == "output.txt" ? "output.txt's first line" : report.cover_file) +
                   " gives " + counted(n, "variable", "variables") + "; " + report.function_file +
                   " lists minterms up to " + std::to_string(report.largest_listed) +
                   ", which need " + std::to_string(listed_variables(report)));
    }
    add_statement(out, std::string(too_few ? "function as the checker reads it: " : "function: ") +
                           counted(n, "variable", "variables") + "; " +
                           counted(report.ones.size(), "one", "ones") + ", " +
                           counted(report.dont_cares.size(), "don't-care", "don't-cares") + ", " +
                           counted(report.zeros, "zero", "zeros"));
    if (!report.ones.empty()) add_item(out, "ones: " + number_list(report.ones));
    if (!report.dont_cares.empty()) add_item(out, "don't-cares: " + number_list(report.dont_cares));
  }
  if (report.result.kind == verdict_kind::too_many_variables) {
    add_statement(out, "cover: not read (its products are not counted either)");
    return out;
  }
  add_statement(out, "cover: " + counted(report.products.size(), "product", "products") + ", " +
                         counted(report.literals, "literal", "literals"));
  return out;
}

std::string grouped(std::uint64_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string counted(std::uint64_t count, const char* one, const char* many) {
  return grouped(count) + " " + (count == 1 ? one : many);
}

verdict_words words_of(verdict_kind kind) {
  switch (kind) {
    case verdict_kind::success:
      return {"success", "success", "the cover is correct: every one is covered and no zero is"};
    case verdict_kind::covered_zero:
      return {"covered_zero", "covered zero", "error: a product covers a zero"};
    case verdict_kind::uncovered_one:
      return {"uncovered_one", "uncovered one", "error: a one is not covered"};
    case verdict_kind::too_many_variables:
      return {"too_many_variables", "too many variables",
              "error: more than 16 variables, nothing was checked"};
  }
  return {"", "", ""};
}

std::string verdict_statement(const folder_report& report, const std::string& mark_on,
                              const std::string& mark_off) {
  const standing state = standing_of(report);
  // The checker's success on no files means nothing: never called correct.
  const std::string meaning = state == standing::no_function || state == standing::no_cover
                                  ? "the checker's line; " + standing_reason(report)
                                  : words_of(report.result.kind).meaning;
  return "verdict: " + mark_on + std::string(verdict_text(report.result.kind)) + mark_off + " (" +
         meaning + ")";
}

explanation_lines verdict_lines(const folder_report& report) {
  explanation_lines out;
  add_statement(out, verdict_statement(report));
  return joined(joined(std::move(out), failing_minterm_lines(report)), not_implicant_lines(report));
}

explanation_lines failing_minterm_lines(const folder_report& report) {
  explanation_lines out;
  if (!variables_known(report)) {
    // Read against a table of one entry, the minterms would be numbered for no variables.
    if (standing_of(report) == standing::wrong) {
      add_statement(out, "uncovered ones: " + cover_absence(report) +
                             ", so no product covers the ones that " + report.function_file +
                             " lists");
    } else if (report.result.is_error()) {
      add_statement(out, standing_reason(report));
    }
    return out;
  }
  const auto n = report.variables;
  const auto variables = static_cast<unsigned>(std::min<std::uint64_t>(n, 16));
  if (report.correct_reversed) {
    add_statement(out,
                  "read with the first variable as the lowest bit, this cover is correct; the "
                  "minterm numbers give the first variable the highest bit");
  }
  if (!report.covered_zeros.empty()) {
    add_statement(out, "covered zeros:");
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
    add_statement(out, "uncovered ones:");
    add_capped(out, report.uncovered_ones, [&](std::uint32_t m) {
      return minterm_with_literals(m, variables) + ": no product covers it";
    });
  }
  if (!report.ones_beyond_table.empty()) {
    add_statement(
        out, "ones beyond the table of " + std::to_string(std::uint64_t{1} << n) +
                 " minterms (no product can cover them): " + number_list(report.ones_beyond_table));
  }
  return out;
}

explanation_lines not_prime_lines(const folder_report& report, answer shown) {
  if (report.pla_cover) return pla_not_prime_lines(report);
  explanation_lines out;
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  add_products_where(
      out, report, "implicants that are not prime:",
      [&](std::size_t i) {
        return products.has(i, product_list::implicant_flag) &&
               !products.has(i, product_list::prime_flag);
      },
      [&](const product_report& p) {
        // The expansions of a few products, in a few orders of the same products, spell out
        // most of a minimum cover.
        if (shown == answer::hidden) {
          return product_name(products, p.index, n, report.cover_file) + ": not prime";
        }
        // "b' or d can be dropped": "removable b' d" would read as the product b'd.
        const std::vector<std::string> literals = literal_texts(p.removable, p.pos, n);
        std::string removable;
        for (std::size_t k = 0; k < literals.size(); ++k) {
          removable += (k == 0 ? "" : k + 1 == literals.size() ? " or " : ", ") + literals[k];
        }
        return product_name(products, p.index, n, report.cover_file) + ": " + removable +
               " can be dropped; expands to the prime " +
               product_text(p.expands_to->pos, p.expands_to->abs, n);
      });
  return out;
}

explanation_lines redundancy_lines(const folder_report& report) {
  if (report.pla_cover) return pla_redundancy_lines(report);
  explanation_lines out;
  const auto n = static_cast<unsigned>(report.variables);
  const product_list& products = report.products;
  const auto name = [&](const product_report& p) {
    return product_name(products, p.index, n, report.cover_file);
  };
  const auto among = [](const std::vector<std::size_t>& set, std::size_t i) {
    return std::binary_search(set.begin(), set.end(), i);
  };
  if (!report.removable) {
    add_products_where(
        out, report, "redundant products (every one they cover is covered by another):",
        [&](std::size_t i) { return products.has(i, product_list::redundant_flag); }, name);
  } else {
    // Each redundant product can go alone, but not every set of them: the list says which go
    // together. A product whose ones only a product covering zeros shares is no redundant one.
    const removable_sets& sets = *report.removable;
    add_products_where(
        out, report,
        sets.one_alone.empty()
            ? "redundant products (they can be removed together, and every one stays covered):"
            : "redundant products that can be removed together (every one stays covered):",
        [&](std::size_t i) { return among(sets.together, i); }, name);
    add_products_where(
        out, report,
        "redundant only one at a time (each can go alone, but not together with those above):",
        [&](std::size_t i) { return among(sets.one_alone, i); }, name);
  }
  add_products_where(
      out, report,
      "duplicates:", [&](std::size_t i) { return products.has(i, product_list::duplicate_flag); },
      [&](const product_report& p) {
        return product_name(products, p.index, n, report.cover_file) + " repeats product " +
               std::to_string(*p.duplicate_of);
      });
  return out;
}

std::string search_cut(const minimum_report& m) {
  return m.timed_out() ? "search cut by the time limit, before its work budget: another machine "
                         "may get further"
                       : "search cut by its work budget";
}

explanation_lines cost_lines(const folder_report& report, answer shown) {
  explanation_lines out;
  if (!report.minimum && !report.minimum_not_searched.empty()) {
    add_statement(out, "minimum: not searched: " + report.minimum_not_searched);
  }
  if (!report.minimum) return out;
  const minimum_report& m = *report.minimum;
  // A multi-output cover costs rows, each a product shared by the outputs it drives.
  const bool rows = report.pla_cover.has_value();
  const char* one = rows ? "row" : "product";
  const char* many = rows ? "rows" : "products";
  std::string line = "cost: this cover " + counted(cover_products(report), one, many) + ", " +
                     counted(cover_literals(report), "literal", "literals") + "; ";
  if (m.proven) {
    line += "minimum " + counted(m.products, one, many) + ", " +
            counted(m.literals, "literal", "literals") + ", proven";
  } else if (m.lower_bound == m.products) {
    // The product count is settled; only the fewest literals among such covers is open.
    line += "minimum " + counted(m.products, one, many) + ", proven; best found " +
            counted(m.literals, "literal", "literals") + " (fewer not ruled out: " + search_cut(m) +
            ")";
  } else {
    line += "minimum at least " + std::to_string(m.lower_bound) + ", best found " +
            counted(m.products, one, many) + " (" + counted(m.literals, "literal", "literals") +
            "), " + search_cut(m);
  }
  add_statement(out, line);
  if (shown == answer::shown) {
    add_statement(out, minimum_cover_line(report));
  } else {
    add_statement(out, "a cover with " + counted(m.products, one, many) + " and " +
                           counted(m.literals, "literal", "literals") + " exists");
  }
  if (rows && m.lower_bound == 1 && m.products > 1) {
    add_statement(out, "the lower bound of 1 row: some output has a one, which needs a row");
  } else if (rows && m.lower_bound < m.products) {
    add_statement(out, "the lower bound of " + counted(m.lower_bound, "row", "rows") +
                           " is the search's bound on the covering problem of every output's "
                           "ones by the multi-output primes (" +
                           grouped(m.primes) + " primes)");
  }
  if (m.independent_ones.size() == 1) {
    // One one alone needs a product, which says nothing about sharing.
    add_statement(out, "minterm " + std::to_string(m.independent_ones.front()) +
                           " is a one, so every cover needs at least 1 product");
  } else if (!m.independent_ones.empty()) {
    add_statement(out, "no two of the ones " + number_list(m.independent_ones) +
                           " share a prime implicant, so every cover needs at least " +
                           counted(m.independent_ones.size(), "product", "products"));
  }
  return out;
}

std::string minimum_cover_line(const folder_report& report) {
  const minimum_report& m = *report.minimum;
  const auto n = static_cast<unsigned>(report.variables);
  return std::string(m.proven ? "a minimum cover: " : "best cover found: ") +
         (report.pla_cover ? rows_text(m.cover, report.minimum_drives, n) : cover_text(m.cover, n));
}

explanation_lines warning_lines(const folder_report& report) {
  explanation_lines out;
  if (report.warnings.empty()) return out;
  add_statement(out, "warnings:");
  for (const std::string& warning : report.warnings) add_item(out, warning);
  return out;
}

explanation_lines note_lines(const folder_report& report) {
  explanation_lines out;
  if (report.notes.empty()) return out;
  add_statement(out, "notes:");
  for (const std::string& note : report.notes) add_item(out, note);
  return out;
}

std::string intended_statement(const folder_report& report) {
  if (report.intended_variables) {
    return "read line by line, this cover has " + std::to_string(report.intended_variables) +
           " variables, more than the " + std::to_string(max_variables) +
           " the checker handles: whether it is right cannot be told";
  }
  if (!report.intended) return "";
  const folder_report& i = *report.intended;
  const bool correct = i.result.kind == verdict_kind::success;
  std::string cost;
  if (correct && i.minimum) {
    const minimum_report& m = *i.minimum;
    const bool smallest = i.products.size() <= m.products && i.literals <= m.literals;
    cost = !smallest  ? " but not minimal"
           : m.proven ? " and minimal"
                      : " and as small as the best cover found";
  }
  const std::string reading =
      "read line by line (" +
      std::string(report.intended_tabs ? "each tab as blanks to the next multiple of 8; " : "") +
      counted(i.products.size(), "product", "products") + ", " +
      counted(i.literals, "literal", "literals") + "), this cover is ";
  if (!correct) {
    return reading + "still wrong (" + words_of(i.result.kind).summary +
           "): either its form is not its only fault, or it means what this reading does not see";
  }
  return reading + "correct" + cost +
         (report.result.kind == verdict_kind::success
              ? ": its form changes nothing in the verdict"
              : ": the failures come from the file's form alone");
}

explanation_lines intended_lines(const folder_report& report) {
  explanation_lines out;
  const std::string statement = intended_statement(report);
  if (!statement.empty()) add_statement(out, statement);
  return out;
}

explanation_lines variable_mismatch_lines(const folder_report& report) {
  explanation_lines out;
  if (!report.function_variables || report.result.kind == verdict_kind::success) return out;
  const std::size_t failing =
      report.covered_zeros.size() + report.uncovered_ones.size() + report.ones_beyond_table.size();
  const std::string inputs = std::to_string(*report.function_variables);
  add_statement(out, "the cover has " + counted(report.variables, "variable", "variables") +
                         " and the function (" + report.function_file + ") " + inputs +
                         " inputs: read over the cover's variables, " +
                         counted(failing, "minterm fails", "minterms fail") +
                         ", not listed here; write the cover over " + inputs + " variables");
  return out;
}

explanation_lines failure_lines(const folder_report& report, answer shown) {
  explanation_lines lines = variable_mismatch_lines(report);
  if (!lines.empty()) return lines;
  lines = failing_minterm_lines(report);
  for (const auto& part :
       {not_implicant_lines(report), not_prime_lines(report, shown), redundancy_lines(report)}) {
    lines = joined(std::move(lines), part);
  }
  return lines;
}
