/*
 * Turns one folder's report into a pass or a failure for a criterion, with a headline and an
 * explanation taken from the text report's parts. The judging function first answers the cases
 * where nothing can be checked, then chooses the question by criterion. The two cost criteria
 * share a helper that compares this cover's count with the minimum's.
 */
#include "criteria.h"

#include <algorithm>

#include "text_report.h"

namespace {

std::string count_of(std::size_t count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

judgement answer(bool passed, std::string headline, const std::string& details) {
  // The headline is copied here before the next line moves it away, so the two lines must keep
  // their order.
  std::string explanation = headline + "\n" + details;
  return {passed, std::move(headline), std::move(explanation)};
}

// Products or literals of a correct cover against the minimum, or the best cover found.
judgement cost(const folder_report& report, const char* what, std::size_t mine,
               std::size_t minimum) {
  const std::string details = cost_part(report);
  // This comes before any comparison because a wrong cover can be cheaper than a correct one: an
  // empty cover has 0 products and would pass.
  if (report.result.is_error()) {
    return answer(false, "the cover is wrong, so its cost is not compared with the minimum",
                  details);
  }
  if (!report.minimum) {
    return answer(true, "not judged: no minimum was searched for; a correct cover passes", details);
  }
  const std::string head = "this cover has " + count_of(mine, what) + ", ";
  if (report.minimum->proven) {
    return answer(mine <= minimum, head + "the proven minimum has " + count_of(minimum, what),
                  details);
  }
  // A failure is certain even without a proof, since a cheaper cover was found; a pass only says
  // that the search found none cheaper.
  return answer(mine <= minimum,
                head + "the best cover found has " + count_of(minimum, what) +
                    " (the minimum is not proven: the search was cut short)",
                details);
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

judgement judge(const folder_report& report, criterion c) {
  if (report.folder_error) return answer(false, "error: " + *report.folder_error, "");
  if (report.result.kind == verdict_kind::too_many_variables && c != criterion::correct) {
    return answer(false, "not checked: more than 16 variables", "");
  }
  // Counted on the list's flags, without putting each product's record together.
  const auto products_without = [&](product_list::flag f) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < report.products.size(); ++i) {
      // Adds one for each product that lacks the flag: of 5 products with 3 prime, 2 are counted.
      // An empty list gives 0.
      count += report.products.has(i, f) ? 0u : 1u;
    }
    return count;
  };
  switch (c) {
    case criterion::correct:
      return answer(!report.result.is_error(),
                    report.result.is_error() ? "the cover is wrong" : "the cover is correct",
                    verdict_part(report));
    case criterion::prime: {
      const std::size_t not_prime = products_without(product_list::prime_flag);
      return answer(not_prime == 0,
                    not_prime == 0 ? "every product is a prime implicant"
                                   : count_of(not_prime, "product") + " not prime",
                    prime_part(report));
    }
    case criterion::irredundant: {
      // The helper counts products without the flag, so the redundant ones are the rest: 5
      // products, 4 of them not flagged, leave 1.
      const std::size_t redundant =
          report.products.size() - products_without(product_list::redundant_flag);
      return answer(
          redundant == 0,
          redundant == 0 ? "no product is redundant" : count_of(redundant, "redundant product"),
          redundancy_part(report));
    }
    // The 0 for an absent minimum is never compared: the helper returns before it reads the count.
    case criterion::products:
      return cost(report, "product", report.products.size(),
                  report.minimum ? report.minimum->products : 0);
    case criterion::literals:
      return cost(report, "literal", report.literals,
                  report.minimum ? report.minimum->literals : 0);
  }
  return {};
}
