#include "summary.h"

#include "explanation.h"
#include "pla_row_lines.h"

namespace {

// "2 products, 4 literals (proven)", "485 products (proven), 5,020 literals (not proven)",
// "at least 480 products; 485 products, 5,020 literals found (not proven)".
std::string minimum_cell(const folder_report& report) {
  if (!report.minimum) return "-";
  const minimum_report& m = *report.minimum;
  const char* one = report.pla_cover ? "row" : "product";
  const char* many = report.pla_cover ? "rows" : "products";
  const std::string products = counted(m.products, one, many);
  const std::string literals = counted(m.literals, "literal", "literals");
  if (m.proven) return products + ", " + literals + " (proven)";
  if (m.lower_bound == m.products) return products + " (proven), " + literals + " (not proven)";
  return "at least " + counted(m.lower_bound, one, many) + "; " + products + ", " + literals +
         " found (not proven)";
}

}  // namespace

summary_row summary_of(const folder_report& r, const criterion_weights& weights) {
  summary_row row;
  row.folder = r.folder;
  row.state = standing_of(r);
  row.verdict = verdict_cell(r);
  row.score = grade_of(r, weights).score;
  if (r.folder_error) {
    row.products = row.literals = row.minimum = row.not_prime = row.redundant = "-";
    return row;
  }
  row.products = std::to_string(cover_products(r));
  row.literals = std::to_string(cover_literals(r));
  row.minimum = minimum_cell(r);
  row.marker = cost_marker(r);
  row.not_prime =
      std::to_string(r.products.count(product_list::implicant_flag, product_list::prime_flag));
  row.redundant = std::to_string(r.products.count(product_list::redundant_flag));
  if (r.pla_cover) {
    // Rows of the PLA, judged for the outputs they drive together.
    row.not_prime = std::to_string(pla_rows_not_prime(r));
    row.redundant = std::to_string(pla_rows_redundant(r));
  } else if (outputs_stand_alone(r)) {
    // Counted over every output checked: a row of several outputs counts once per output.
    std::size_t not_prime = 0, redundant = 0;
    for (const pla_output_check& out : r.outputs) {
      for (const pla_row_judgement& judged : out.rows) {
        not_prime += judged.implicant == row_judgement::yes && judged.prime == row_judgement::no;
        redundant += judged.redundant == row_judgement::yes;
      }
    }
    row.not_prime = std::to_string(not_prime);
    row.redundant = std::to_string(redundant);
  }
  row.warnings = r.warnings.size();
  if (!r.warnings.empty()) row.first_warning = r.warnings.front();
  return row;
}

std::string verdict_cell(const folder_report& r) {
  switch (standing_of(r)) {
    case standing::unreadable:
      return "unreadable";
    case standing::no_function:
      return "no function given";
    case standing::no_cover:
      return "no cover";
    case standing::wrong:
      if (cover_has_no_product(r)) return "empty cover";
      break;
    case standing::unchecked:
    case standing::correct:
      break;
  }
  return words_of(r.result.kind).summary;
}
