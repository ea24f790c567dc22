#include "json_report.h"

#include <nlohmann/json.hpp>

#include "explanation.h"
#include "product_text.h"

namespace {

using json = nlohmann::ordered_json;

json optional_index(const std::optional<std::size_t>& index) {
  return index ? json(*index) : json(nullptr);
}

json product_json(const product_report& p, unsigned n) {
  json out;
  out["index"] = p.index;
  out["pos"] = p.pos;
  out["abs"] = p.abs;
  out["line"] = p.line;
  out["text"] = product_text(p.pos, p.abs, n);
  out["literals"] = p.literals;
  out["covered_zeros"] = p.covered_zeros;
  out["implicant"] = p.implicant;
  out["removable"] = literal_texts(p.removable, p.pos, n);
  out["prime"] = p.prime;
  out["expands_to"] =
      p.expands_to ? json(product_text(p.expands_to->pos, p.expands_to->abs, n)) : json(nullptr);
  out["redundant"] = p.redundant;
  out["duplicate_of"] = optional_index(p.duplicate_of);
  out["essential"] = p.essential;
  return out;
}

json minimum_json(const minimum_report& m, unsigned n) {
  json out;
  out["products"] = m.products;
  out["literals"] = m.literals;
  out["proven"] = m.proven;
  out["lower_bound"] = m.lower_bound;
  json cover = json::array();
  for (const cube& c : m.cover) cover.push_back(product_text(c.pos, c.abs, n));
  out["cover"] = std::move(cover);
  out["independent_ones"] = m.independent_ones;
  out["primes"] = m.primes;
  out["essential_primes"] = m.essential_primes;
  out["timed_out"] = m.timed_out;  // the clock cut the search: another machine may differ
  static const char* const ends[] = {"finished", "budget", "time_limit"};
  out["stopped_by"] = ends[static_cast<int>(m.stopped_by)];
  return out;
}

}  // namespace

std::string json_line(const folder_report& report) {
  json out;
  out["folder"] = report.folder;
  if (report.folder_error) {
    out["error"] = *report.folder_error;
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out["variables"] = report.variables;
  out["verdict"] = words_of(report.result.kind).key;
  out["checker_verdict"] = std::string(verdict_text(report.result.kind));
  out["lowest_failing_minterm"] =
      report.result.lowest_failing ? json(*report.result.lowest_failing) : json(nullptr);
  out["ones"] = report.ones;
  out["dont_cares"] = report.dont_cares;
  out["ones_beyond_table"] = report.ones_beyond_table;
  json products = json::array();
  for (const product_report& p : report.products) {
    products.push_back(product_json(p, static_cast<unsigned>(report.variables)));
  }
  out["products"] = std::move(products);
  out["literals"] = report.literals;
  json zeros = json::array();
  for (const covered_zero& z : report.covered_zeros) {
    zeros.push_back(json{{"minterm", z.minterm}, {"products", z.products}});
  }
  out["covered_zeros"] = std::move(zeros);
  out["uncovered_ones"] = report.uncovered_ones;
  out["minimum"] = report.minimum
                       ? minimum_json(*report.minimum, static_cast<unsigned>(report.variables))
                       : json(nullptr);
  out["warnings"] = report.warnings;
  // Folder names and warnings quote the files' bytes, which need not be UTF-8.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}
