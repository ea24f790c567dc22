#include "pla_row_lines.h"

#include <cstdint>
#include <string>
#include <vector>

#include "output_lines.h"

namespace {

template <class Wanted>
std::vector<std::uint64_t> lines_where(const folder_report& report, Wanted wanted) {
  std::vector<std::uint64_t> lines;
  if (!report.pla_cover) return lines;
  for (const pla_row_check& row : report.pla_cover->rows) {
    if (wanted(row)) lines.push_back(row.line);
  }
  return lines;
}

bool not_prime(const pla_row_check& row) {
  return row.implicant == row_judgement::yes && row.prime == row_judgement::no;
}
bool redundant(const pla_row_check& row) { return row.redundant == row_judgement::yes; }

std::string output_name(const folder_report& report, std::size_t k) {
  for (const pla_output_check& out : report.outputs) {
    if (out.index == k) return output_title(out);
  }
  return "output " + std::to_string(k);
}

}  // namespace

std::size_t pla_rows_not_prime(const folder_report& report) {
  // A row that covers a zero is not prime either: it is no implicant at all.
  return lines_where(report,
                     [](const pla_row_check& row) { return row.prime == row_judgement::no; })
      .size();
}

std::size_t pla_rows_redundant(const folder_report& report) {
  return lines_where(report, redundant).size();
}

std::size_t pla_rows_unjudged(const folder_report& report, row_judgement pla_row_check::*field) {
  return lines_where(report,
                     [&](const pla_row_check& row) { return row.*field == row_judgement::unknown; })
      .size();
}

explanation_lines pla_not_prime_lines(const folder_report& report) {
  explanation_lines out;
  const std::vector<std::uint64_t> lines = lines_where(report, not_prime);
  if (lines.empty()) return out;
  out.push_back(
      {"rows not prime (an input literal can be dropped while the row stays an "
       "implicant of every output it drives): " +
           lines_text(lines),
       false});
  return out;
}

explanation_lines pla_redundancy_lines(const folder_report& report) {
  explanation_lines out;
  if (!report.pla_cover) return out;
  const std::vector<std::uint64_t> lines = lines_where(report, redundant);
  if (!lines.empty()) {
    out.push_back({"redundant rows (every output they drive stays covered without them): " +
                       lines_text(lines),
                   false});
    const std::vector<std::uint64_t>& together = report.pla_cover->removable_together;
    out.push_back(
        {"removable together, every output still covered: " + lines_text(together), true});
  }
  std::size_t said = 0, more = 0;
  for (const pla_row_check& row : report.pla_cover->rows) {
    for (const std::size_t k : row.need_not_drive) {
      if (said == shown_per_kind) {
        ++more;
        continue;
      }
      ++said;
      out.push_back({"row " + std::to_string(row.row) + " (line " + std::to_string(row.line) +
                         ") need not drive " + output_name(report, k) +
                         " (that output stays covered without it)",
                     false});
    }
  }
  if (more > 0) {
    out.push_back({"and " + std::to_string(more) + " more outputs driven but not needed", false});
  }
  return out;
}

explanation_lines pla_cost_lines(const folder_report& report) {
  explanation_lines out;
  if (!report.pla_cover) return out;
  const pla_cover_judgement& cover = *report.pla_cover;
  out.push_back({"rows: " + counted(cover.products, "row", "rows") + ", " +
                     counted(cover.literals, "literal", "literals") +
                     " (the cover as a PLA: its distinct products, each row judged for the "
                     "outputs it drives together)",
                 false});
  const std::vector<std::uint64_t> open = lines_where(report, [](const pla_row_check& row) {
    return row.implicant == row_judgement::unknown || row.prime == row_judgement::unknown ||
           row.redundant == row_judgement::unknown;
  });
  if (!open.empty()) {
    out.push_back({"rows not judged within the work budget: " + lines_text(open), true});
  }
  return out;
}
