#include "grade.h"

#include <cmath>
#include <cstdlib>

#include "explanation.h"
#include "standing.h"

namespace {

std::optional<double> weight_value(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return {};
  return value;
}

// A weight in --weights' own form: whole numbers without a fraction.
std::string weight_text(double value) {
  if (value == std::floor(value) && value < 1e15) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

}  // namespace

std::optional<criterion_weights> parse_weights(const std::string& text, std::string& error) {
  criterion_weights weights = default_weights;
  std::array<bool, all_criteria.size() + 1> named{};
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      error = "weight '" + pair + "' is not key=value";
      return {};
    }
    const std::string key = pair.substr(0, equals);
    std::size_t k = 0;
    while (k < all_criteria.size() && key != criterion_key(all_criteria[k])) ++k;
    if (k == all_criteria.size() && key != criterion_key(criterion::form)) {
      error = "unknown weight '" + key +
              "' (known: correct, prime, irredundant, products, literals, form)";
      return {};
    }
    if (named[k]) {
      error = "weight '" + key + "' given twice";
      return {};
    }
    named[k] = true;
    const auto value = weight_value(pair.substr(equals + 1));
    if (!value) {
      error =
          "weight '" + key + "' is not a non-negative number: '" + pair.substr(equals + 1) + "'";
      return {};
    }
    weights[k] = *value;
  }
  return weights;
}

std::string weights_text(const criterion_weights& weights) {
  std::string out;
  for (std::size_t k = 0; k < all_criteria.size(); ++k) {
    out += (k ? "," : "") + std::string(criterion_key(all_criteria[k])) + "=" +
           weight_text(weights[k]);
  }
  if (form_apart(weights)) out += ",form=" + weight_text(weights[form_weight]);
  return out;
}

grade grade_of(const folder_report& report, const criterion_weights& weights) {
  grade out;
  const folder_report& logic = graded_logic(report, form_apart(weights));
  for (std::size_t k = 0; k < all_criteria.size(); ++k) {
    out.maximum += weights[k];
    if (!judge(logic, all_criteria[k]).passed) continue;
    out.points[k] = weights[k];
    out.score += weights[k];
  }
  if (form_apart(weights)) {
    out.maximum += weights[form_weight];
    if (judge(report, criterion::form).passed) {
      out.points[form_weight] = weights[form_weight];
      out.score += weights[form_weight];
    }
  }
  return out;
}

std::string cost_marker(const folder_report& report) {
  if (standing_of(report) != standing::correct || !report.minimum) return "";
  const minimum_report& m = *report.minimum;
  const bool products_proven = m.proven || m.lower_bound == m.products;
  const std::size_t products = cover_products(report), literals = cover_literals(report);
  std::string over;
  bool proven = true;
  if (products > m.products) {
    over = report.pla_cover ? counted(products - m.products, "row", "rows")
                            : counted(products - m.products, "product", "products");
    proven = products_proven;
  }
  if (literals > m.literals) {
    over += (over.empty() ? "" : ", ") + counted(literals - m.literals, "literal", "literals");
    proven = proven && m.proven;
  }
  if (over.empty()) return m.proven ? "minimal" : "not proven";
  return over + " over" + (proven ? "" : " (not proven)");
}
