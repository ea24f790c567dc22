#include "summary.h"

#include "explanation.h"

namespace {

std::string minimum_cell(const folder_report& report) {
  if (!report.minimum) return "-";
  const minimum_report& m = *report.minimum;
  if (m.proven) return std::to_string(m.products) + "/" + std::to_string(m.literals);
  return ">=" + std::to_string(m.lower_bound) + ", " + std::to_string(m.products) + "/" +
         std::to_string(m.literals) + "?";
}

}  // namespace

summary_row summary_of(const folder_report& r) {
  if (r.folder_error) return {r.folder, "unreadable", "-", "-", "-", "-", "-"};
  return {r.folder,
          words_of(r.result.kind).summary,
          std::to_string(r.products.size()),
          std::to_string(r.literals),
          minimum_cell(r),
          std::to_string(r.products.count(product_list::implicant_flag, product_list::prime_flag)),
          std::to_string(r.products.count(product_list::redundant_flag))};
}
