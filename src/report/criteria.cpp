#include "criteria.h"

namespace {

// Products or literals of a correct cover against the minimum, or the best cover found.
judgement cost(const folder_report& report, const char* one, const char* many, std::size_t mine,
               std::size_t minimum) {
  explanation_lines details = cost_lines(report);
  if (report.result.is_error()) {
    return {false, "the cover is wrong, so its cost is not compared with the minimum",
            std::move(details)};
  }
  if (!report.minimum) {
    return {true, "not judged: no minimum was searched for; a correct cover passes",
            std::move(details)};
  }
  const std::string head = "this cover has " + counted(mine, one, many) + ", ";
  if (report.minimum->proven) {
    return {mine <= minimum, head + "the proven minimum has " + counted(minimum, one, many),
            std::move(details)};
  }
  return {mine <= minimum,
          head + "the best cover found has " + counted(minimum, one, many) +
              " (the minimum is not proven: the search was cut short)",
          std::move(details)};
}

}  // namespace

const char* criterion_key(criterion c) {
  switch (c) {
    case criterion::correct:
      return "correct";
    case criterion::prime:
      return "prime";
    case criterion::irredundant:
      return "irredundant";
    case criterion::products:
      return "products";
    case criterion::literals:
      return "literals";
  }
  return "";
}

const char* criterion_name(criterion c) {
  switch (c) {
    case criterion::correct:
      return "cover correct";
    case criterion::prime:
      return "every product prime";
    case criterion::irredundant:
      return "no redundant product";
    case criterion::products:
      return "as few products as the minimum";
    case criterion::literals:
      return "as few literals as the minimum";
  }
  return "";
}

std::string explanation_text(const judgement& j) {
  return j.headline + "\n" + plain_text(j.details);
}

judgement judge(const folder_report& report, criterion c) {
  if (report.folder_error) return {false, "error: " + *report.folder_error, {}};
  if (report.result.kind == verdict_kind::too_many_variables && c != criterion::correct) {
    return {false, "not checked: more than 16 variables", {}};
  }
  switch (c) {
    case criterion::correct:
      return {!report.result.is_error(),
              report.result.is_error() ? "the cover is wrong" : "the cover is correct",
              verdict_lines(report)};
    case criterion::prime: {
      const std::size_t not_prime = report.products.count(0, product_list::prime_flag);
      return {not_prime == 0,
              not_prime == 0 ? "every product is a prime implicant"
                             : counted(not_prime, "product", "products") + " not prime",
              joined(not_implicant_lines(report), not_prime_lines(report))};
    }
    case criterion::irredundant: {
      const std::size_t redundant = report.products.count(product_list::redundant_flag);
      return {redundant == 0,
              redundant == 0 ? "no product is redundant"
                             : counted(redundant, "redundant product", "redundant products"),
              redundancy_lines(report)};
    }
    case criterion::products:
      return cost(report, "product", "products", report.products.size(),
                  report.minimum ? report.minimum->products : 0);
    case criterion::literals:
      return cost(report, "literal", "literals", report.literals,
                  report.minimum ? report.minimum->literals : 0);
  }
  return {};
}
