#include "criteria.h"

#include "output_lines.h"
#include "pla_row_lines.h"
#include "standing.h"

namespace {

// Products or literals of a correct cover against the minimum. A cover fails only on a fact: a
// proven minimum below it, or a cover the search found below it.
judgement cost(const folder_report& report, answer shown, const char* one, const char* many,
               std::size_t mine, std::size_t minimum, bool proven) {
  explanation_lines details = cost_lines(report, shown);
  if (report.result.is_error()) {
    return {false, "the cover is wrong, so its cost is not compared with the minimum",
            std::move(details)};
  }
  if (!report.minimum) {
    const std::string why =
        report.minimum_not_searched.empty() ? "" : " (" + report.minimum_not_searched + ")";
    return {true, "not judged: no minimum was searched for" + why + "; a correct cover passes",
            std::move(details)};
  }
  const std::string head = "this cover has " + counted(mine, one, many);
  if (proven) {
    return {mine <= minimum, head + ", the proven minimum has " + counted(minimum, one, many),
            std::move(details)};
  }
  if (mine <= minimum) {
    return {true,
            head + ", the best cover found has " + counted(minimum, one, many) +
                " (the minimum is not proven: " + search_cut(*report.minimum) + ")",
            std::move(details)};
  }
  return {false,
          head + "; a cover with " + counted(minimum, one, many) +
              " exists (found by the search, which proved no minimum: " +
              search_cut(*report.minimum) + ")",
          std::move(details)};
}

// Rows of every output checked whose judgement is not yes (prime), or is yes (redundant).
std::size_t rows_not(const folder_report& report, row_judgement pla_row_judgement::*field) {
  std::size_t count = 0;
  for (const pla_output_check& out : report.outputs) {
    for (const pla_row_judgement& row : out.rows) count += row.*field != row_judgement::yes;
  }
  return count;
}
std::size_t rows_with(const folder_report& report, row_judgement pla_row_judgement::*field) {
  std::size_t count = 0;
  for (const pla_output_check& out : report.outputs) {
    for (const pla_row_judgement& row : out.rows) count += row.*field == row_judgement::yes;
  }
  return count;
}

// Rows of a PLA cover judged for the outputs they drive: pass when no row is `fault` and none
// was left unjudged; a row the budget left open is said as such, never as a fault.
judgement pla_rows_judged(bool wrong, std::size_t faulty, std::size_t open, const char* fault,
                          const char* none, explanation_lines details);

// A quality criterion of a cover that is not correct: never awarded, but its fact is said.
judgement not_awarded(const std::string& fact, explanation_lines details) {
  return {false, "not awarded to a wrong cover (" + fact + ")", std::move(details)};
}

judgement pla_rows_judged(bool wrong, std::size_t faulty, std::size_t open, const char* fault,
                          const char* none, explanation_lines details) {
  std::string fact = faulty > 0 ? counted(faulty, "row", "rows") + " " + fault
                     : open > 0
                         ? counted(open, "row", "rows") + " not judged within the work budget"
                         : none;
  if (wrong) return not_awarded(fact, std::move(details));
  return {faulty == 0 && open == 0, std::move(fact), std::move(details)};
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
    case criterion::form:
      return "form";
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
    case criterion::form:
      return "files well-formed";
  }
  return "";
}

std::string explanation_text(const judgement& j) {
  return j.headline + "\n" + plain_text(j.details);
}

judgement judge(const folder_report& report, criterion c, answer shown) {
  if (c == criterion::form) {
    const bool clean = report.warnings.empty() && !report.folder_error;
    return {clean,
            clean ? "no warning about the files' form"
            : report.folder_error
                ? standing_reason(report)
                : counted(report.warnings.size(), "warning", "warnings") + " about the files' form",
            joined(warning_lines(report), intended_lines(report))};
  }
  const standing state = standing_of(report);
  switch (state) {
    case standing::unreadable:
      return {false, standing_reason(report), {}};
    case standing::unchecked:
      if (c != criterion::correct) return {false, standing_reason(report), {}};
      break;
    case standing::no_function:
    case standing::no_cover:
      return {false, standing_reason(report),
              c == criterion::correct ? warning_lines(report) : explanation_lines{}};
    case standing::wrong:
    case standing::correct:
      break;
  }
  const bool wrong = report.result.is_error();
  switch (c) {
    case criterion::correct:
      return {!wrong, wrong ? "the cover is wrong" : "the cover is correct",
              joined(joined(verdict_lines(report), output_lines(report)), warning_lines(report))};
    case criterion::prime: {
      if (report.pla_cover) {
        return pla_rows_judged(wrong, pla_rows_not_prime(report),
                               pla_rows_unjudged(report, &pla_row_check::prime), "not prime",
                               "every row is a prime implicant of the outputs it drives",
                               joined(not_implicant_lines(report), not_prime_lines(report)));
      }
      const std::size_t not_prime = outputs_stand_alone(report)
                                        ? rows_not(report, &pla_row_judgement::prime)
                                        : report.products.count(0, product_list::prime_flag);
      std::string fact = not_prime == 0 ? "every product is a prime implicant"
                                        : counted(not_prime, "product", "products") + " not prime";
      explanation_lines details =
          joined(not_implicant_lines(report), not_prime_lines(report, shown));
      if (wrong) return not_awarded(fact, std::move(details));
      return {not_prime == 0, std::move(fact), std::move(details)};
    }
    case criterion::irredundant: {
      if (report.pla_cover) {
        return pla_rows_judged(wrong, pla_rows_redundant(report),
                               pla_rows_unjudged(report, &pla_row_check::redundant), "redundant",
                               "no row is redundant", redundancy_lines(report));
      }
      const std::size_t redundant =
          outputs_stand_alone(report) ? rows_with(report, &pla_row_judgement::redundant)
          : report.removable
              ? report.removable->together.size() + report.removable->one_alone.size()
              : report.products.count(product_list::redundant_flag);
      std::string fact = redundant == 0
                             ? "no product is redundant"
                             : counted(redundant, "redundant product", "redundant products");
      if (wrong) return not_awarded(fact, redundancy_lines(report));
      return {redundant == 0, std::move(fact), redundancy_lines(report)};
    }
    case criterion::products: {
      const minimum_report* m = report.minimum ? &*report.minimum : nullptr;
      // The product count is settled once the bound meets the best cover found.
      const bool rows = report.pla_cover.has_value();
      return cost(report, shown, rows ? "row" : "product", rows ? "rows" : "products",
                  cover_products(report), m ? m->products : 0,
                  m && (m->proven || m->lower_bound == m->products));
    }
    case criterion::literals:
      return cost(report, shown, "literal", "literals", cover_literals(report),
                  report.minimum ? report.minimum->literals : 0,
                  report.minimum && report.minimum->proven);
    case criterion::form:
      break;
  }
  return {};
}

const folder_report& graded_logic(const folder_report& report, bool form_apart) {
  return form_apart && report.intended ? *report.intended : report;
}
