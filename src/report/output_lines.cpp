#include "output_lines.h"

#include <vector>

#include "pla_row_lines.h"

namespace {

constexpr std::size_t shown_lines = 3;

std::string uncovered_text(const folder_report& report, const pla_witness& w) {
  return "uncovered one: input " + w.minterm + " (" + report.function_file + " line " +
         std::to_string(w.function_line) + ") is in no row of " + report.cover_file;
}

std::string covered_zero_text(const folder_report& report, const pla_witness& w) {
  std::string out = "covered zero: input " + w.minterm + " (a zero) is covered by " +
                    report.cover_file + " line " + std::to_string(w.cover_line);
  if (w.function_line != 0) {
    out += "; " + report.function_file + " line " + std::to_string(w.function_line) +
           " puts it into the off-set";
  }
  return out;
}

}  // namespace

std::string lines_text(const std::vector<std::uint64_t>& lines) {
  std::string out = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size() && i < shown_lines; ++i) {
    if (i > 0) out += i + 1 == lines.size() ? " and " : ", ";
    out += std::to_string(lines[i]);
  }
  if (lines.size() > shown_lines) {
    out += " and " + std::to_string(lines.size() - shown_lines) + " more";
  }
  return out;
}

std::string output_title(const pla_output_check& out) {
  return "output " + std::to_string(out.index) + (out.name ? " (" + *out.name + ")" : "");
}

std::string output_verdict_text(const folder_report& report, const pla_output_check& out) {
  switch (out.verdict) {
    case pla_verdict::success:
      return "success";
    case pla_verdict::undetermined:
      return "not determined: the work budget ran out";
    case pla_verdict::uncovered_one:
    case pla_verdict::covered_zero:
      break;
  }
  // The deciding kind first, the other after it.
  std::vector<std::string> parts;
  if (out.uncovered_one) parts.push_back(uncovered_text(report, *out.uncovered_one));
  if (out.covered_zero) parts.push_back(covered_zero_text(report, *out.covered_zero));
  if (parts.size() == 2 && out.verdict == pla_verdict::covered_zero) std::swap(parts[0], parts[1]);
  return parts.size() == 2 ? parts[0] + "; also " + parts[1] : parts[0];
}

explanation_lines output_lines(const folder_report& report) {
  explanation_lines out;
  if (!outputs_stand_alone(report)) return out;
  std::size_t failing = 0;
  for (const pla_output_check& o : report.outputs) failing += o.verdict != pla_verdict::success;
  // Within the tables, the lists, the map and the minimum above are those of output 0.
  out.push_back({"outputs: " + counted(report.outputs.size(), "output", "outputs") +
                     " checked by cube algebra, " + std::to_string(failing) + " not correct" +
                     (report.beyond_tables ? "" : " (the minterms and products above: output 0)"),
                 false});
  for (const pla_output_check& o : report.outputs) {
    std::vector<std::uint64_t> not_implicant, not_prime, redundant, open;
    for (const pla_row_judgement& row : o.rows) {
      if (row.implicant == row_judgement::no) not_implicant.push_back(row.line);
      if (row.implicant == row_judgement::yes && row.prime == row_judgement::no) {
        not_prime.push_back(row.line);
      }
      if (row.redundant == row_judgement::yes) redundant.push_back(row.line);
      if (row.implicant == row_judgement::unknown || row.prime == row_judgement::unknown ||
          row.redundant == row_judgement::unknown) {
        open.push_back(row.line);
      }
    }
    std::string text = output_title(o) + ": " + output_verdict_text(report, o) + "; " +
                       counted(o.rows.size(), "product", "products") + ", " +
                       counted(o.literals, "literal", "literals");
    if (!not_implicant.empty()) text += "; covering zeros: " + lines_text(not_implicant);
    // A PLA row serves its outputs together: its judgements for one output alone are not said.
    if (!not_prime.empty() && !report.pla_cover) text += "; not prime: " + lines_text(not_prime);
    if (!redundant.empty() && !report.pla_cover) text += "; redundant: " + lines_text(redundant);
    if (!open.empty()) text += "; not judged within the work budget: " + lines_text(open);
    out.push_back({std::move(text), true});
  }
  return joined(std::move(out), pla_cost_lines(report));
}
